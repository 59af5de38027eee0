// A stream that cannot be read or a value that cannot be bound: the message names the
// source (usually the file) and the byte offset where the problem was found.
#pragma once

#include <cstdint>
#include <string>

#include "engine/exceptions.h"

namespace corvane::Saving::Runtime::Nrbf {

class FormatException : public engine::IOException {
 public:
  FormatException(std::string source, std::uint64_t offset, std::string problem)
      : engine::IOException(source + ": offset " + std::to_string(offset) + ": " + problem),
        _source(std::move(source)),
        _offset(offset),
        _problem(std::move(problem)) {}
  const std::string& Source() const { return _source; }
  std::uint64_t Offset() const { return _offset; }
  const std::string& Problem() const { return _problem; }

 private:
  std::string _source;
  std::uint64_t _offset;
  std::string _problem;
};

}  // namespace corvane::Saving::Runtime::Nrbf
