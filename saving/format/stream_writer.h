// Writes a record tree as a binary object stream: the header, every top-level record in
// order (each preceded by its libraries; records written in place follow their slots), and
// the message end.
#pragma once

#include <cstdint>
#include <vector>

#include "saving/format/record_tree.h"

namespace corvane::Saving::Runtime::Nrbf {

void WriteStream(const Stream& stream, std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> WriteStream(const Stream& stream);

}  // namespace corvane::Saving::Runtime::Nrbf
