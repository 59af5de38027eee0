// The failure kinds of the engine and everything above it: errors of authored data or misuse
// are thrown as one of these, carrying the exact message text.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

#define ENGINE_EXCEPTION_KIND(Name)                                            \
  class Name : public Exception {                                              \
   public:                                                                     \
    explicit Name(const std::string& message) : Exception(message) {}         \
  };

ENGINE_EXCEPTION_KIND(InvalidOperationException)
ENGINE_EXCEPTION_KIND(ArgumentException)
ENGINE_EXCEPTION_KIND(NotSupportedException)
ENGINE_EXCEPTION_KIND(NullReferenceException)
ENGINE_EXCEPTION_KIND(InvalidCastException)
ENGINE_EXCEPTION_KIND(KeyNotFoundException)
ENGINE_EXCEPTION_KIND(IOException)
// Authored content that cannot be read: names the file and the place in it.
ENGINE_EXCEPTION_KIND(ContentException)

class ArgumentOutOfRangeException : public ArgumentException {
 public:
  explicit ArgumentOutOfRangeException(const std::string& message) : ArgumentException(message) {}
};

#undef ENGINE_EXCEPTION_KIND

}  // namespace engine
