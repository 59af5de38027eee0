// Parses a binary object stream into the neutral record tree. Any well-formed stream reads,
// whatever classes it names; nothing of the program is built. Every length and count is
// checked against the bytes that are left and nesting is limited, so a damaged or hostile
// stream ends in a FormatException (source and offset), never in a crash or an endless read.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "saving/format/record_tree.h"

namespace corvane::Saving::Runtime::Nrbf {

inline constexpr int MAX_NESTING_DEPTH = 64;
// Slack for arrays whose tail is one compressed null run (a list's spare capacity): an
// array of references may declare at most this many elements more than bytes are left.
inline constexpr std::int64_t MAX_NULL_SLACK = 65536;

Stream ReadStream(std::span<const std::uint8_t> bytes, std::string_view source);

}  // namespace corvane::Saving::Runtime::Nrbf
