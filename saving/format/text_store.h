// Texts kept in blocks that never move (a BlockStore of characters), so views of them stay
// valid when their owner moves; a copy of the store shares the blocks.
#pragma once

#include <string_view>

#include "saving/format/block_store.h"

namespace corvane::Saving::Runtime::Nrbf {

class TextStore {
 public:
  // A view of a copy of text, valid as long as the store or a copy of it.
  std::string_view Add(std::string_view text) {
    std::span<const char> kept = _chars.Add(std::span<const char>(text.data(), text.size()));
    return {kept.data(), kept.size()};
  }
  // Empties the store (views of its texts end), keeping a block for the next texts.
  void Clear() { _chars.Clear(); }
  // Makes room for n characters in one block.
  void Reserve(std::size_t n) { _chars.Reserve(n); }

 private:
  BlockStore<char> _chars;
};

}  // namespace corvane::Saving::Runtime::Nrbf
