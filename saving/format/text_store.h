// Texts kept in blocks that never move, so views of them stay valid when their owner moves;
// a copy of the store shares the blocks (the texts never change). Adding a text allocates
// only when a block is full.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace corvane::Saving::Runtime::Nrbf {

class TextStore {
 public:
  TextStore() = default;
  // A copy shares the texts but adds its own into new blocks.
  TextStore(const TextStore& o) : _blocks(o._blocks) {}
  TextStore(TextStore&& o) noexcept : _blocks(std::move(o._blocks)), _free(o._free), _left(o._left) { o.Forget(); }
  TextStore& operator=(const TextStore& o) {
    if (this != &o) {
      _blocks = o._blocks;
      _free = nullptr;
      _left = 0;
    }
    return *this;
  }
  TextStore& operator=(TextStore&& o) noexcept {
    if (this != &o) {
      _blocks = std::move(o._blocks);
      _free = o._free;
      _left = o._left;
      o.Forget();
    }
    return *this;
  }

  // A view of a copy of text, valid as long as the store or a copy of it.
  std::string_view Add(std::string_view text);

 private:
  void Forget() {
    _blocks.clear();
    _free = nullptr;
    _left = 0;
  }
  static constexpr std::size_t BLOCK = 64 * 1024;
  std::vector<std::shared_ptr<char[]>> _blocks;
  char* _free = nullptr;
  std::size_t _left = 0;
};

}  // namespace corvane::Saving::Runtime::Nrbf
