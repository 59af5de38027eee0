// Errors found while a stored object is turned back into a saveable's data (a repeated key,
// a value of an unexpected type) happen after the stream was read; they are raised again with
// the file named, keeping their kind. Stream errors already name the file and the offset.
#pragma once

#include <string>

namespace corvane::Saving::Runtime {

// Inside a catch block: rethrows the exception being handled, its message prefixed with
// "path: " unless it is a stream error that names the file already.
[[noreturn]] void RethrowNamingFile(const std::string& path);

}  // namespace corvane::Saving::Runtime
