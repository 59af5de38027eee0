// Parses a binary object stream into the neutral record tree. Any well-formed stream reads,
// whatever classes it names; nothing of the program is built. A damaged or hostile stream
// ends in a FormatException (source and offset), never in a crash or an endless read.
//
// Bounds, for any input: a stream longer than MAX_STREAM_BYTES is refused unread. Every
// length and count is checked against the bytes that are left, so each slot (member value or
// array element) stands on at least one stream byte, except that an array of references may
// declare MAX_NULL_SLACK elements more than bytes are left (a null run is one slot, whatever
// its count). Records nest at most MAX_NESTING_DEPTH deep. Object ids are looked up in a
// dense index (hashed past its range) and library ids in a hash map. Time is thus linear in
// the stream's size, and the tree takes at most about 45 bytes per stream byte (a slot is 16
// bytes; a string record, the smallest record at 6 bytes, takes about 250 with its slot and id
// entry); bench/saving/size_bomb_bench.cpp measures it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "saving/format/record_tree.h"

namespace corvane::Saving::Runtime::Nrbf {

inline constexpr std::uint64_t MAX_STREAM_BYTES = 16u << 20;
inline constexpr int MAX_NESTING_DEPTH = 64;
// Slack for arrays whose tail is one compressed null run (a list's spare capacity): an
// array of references may declare at most this many elements more than bytes are left.
inline constexpr std::int64_t MAX_NULL_SLACK = 65536;

Stream ReadStream(std::span<const std::uint8_t> bytes, std::string_view source);
// How a tree read holds its texts (string records, declared class names): copies kept in the
// tree's store, valid as long as the tree, or views of the stream's bytes, valid as long as
// those bytes (for a tree used while they are at hand, as a load binds it).
enum class Texts : std::uint8_t { Kept, Viewed };

// The same into a tree that is cleared first, so the room of an earlier read is reused; after
// a FormatException it holds part of the stream.
void ReadStream(std::span<const std::uint8_t> bytes, std::string_view source, Stream& into, Texts texts = Texts::Kept);

}  // namespace corvane::Saving::Runtime::Nrbf
