// Items kept in blocks that never move, so views of them stay valid when their owner moves;
// a copy of the store shares the blocks (the items never change). Adding allocates only when
// a block is full. The record tree keeps its texts, slot lists and array bounds this way, so
// a read allocates per block, not per record.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace corvane::Saving::Runtime::Nrbf {

template <class T>
class BlockStore {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  // Items per block unless Reserve names more.
  static constexpr std::size_t BLOCK = std::max<std::size_t>(64 * 1024 / sizeof(T), 1);

  BlockStore() = default;
  // A copy shares the items but adds its own into new blocks.
  BlockStore(const BlockStore& o) : _blocks(o._blocks) {}
  BlockStore(BlockStore&& o) noexcept : _blocks(std::move(o._blocks)), _free(o._free), _left(o._left) { o.Forget(); }
  BlockStore& operator=(const BlockStore& o) {
    if (this != &o) {
      _blocks = o._blocks;
      _free = nullptr;
      _left = 0;
    }
    return *this;
  }
  BlockStore& operator=(BlockStore&& o) noexcept {
    if (this != &o) {
      _blocks = std::move(o._blocks);
      _free = o._free;
      _left = o._left;
      o.Forget();
    }
    return *this;
  }

  // Empties the store (views of its items end). Its largest block that no copy shares is
  // kept for the next items.
  void Clear() {
    std::size_t keep = _blocks.size();
    for (std::size_t i = 0; i < _blocks.size(); ++i)
      if (_blocks[i].data.use_count() == 1 && (keep == _blocks.size() || _blocks[i].size > _blocks[keep].size))
        keep = i;
    if (keep == _blocks.size()) {
      Forget();
      return;
    }
    Block kept = std::move(_blocks[keep]);
    _blocks.clear();
    _free = kept.data.get();
    _left = kept.size;
    _blocks.push_back(std::move(kept));
  }

  // Makes room for n items in one block (the memory is claimed, not touched).
  void Reserve(std::size_t n) {
    if (n > _left) NewBlock(n);
  }

  // A view of a copy of items, valid as long as the store or a copy of it.
  std::span<const T> Add(std::span<const T> items) {
    if (items.empty()) return {};
    T* start = Claim(items.size());
    std::uninitialized_copy(items.begin(), items.end(), start);
    return {start, items.size()};
  }

  // Room for n items in a row (n > 0), which the caller constructs (std::construct_at); it
  // stays in place as the store grows.
  T* Claim(std::size_t n) {
    if (n > _left) {
      // Long runs get a block of their own, so a block wastes at most a short tail.
      if (n > BLOCK) return Allocate(n);
      NewBlock(BLOCK);
    }
    T* start = _free;
    _free += n;
    _left -= n;
    return start;
  }

 private:
  struct Release {
    void operator()(T* p) const { std::allocator<T>().deallocate(p, size); }
    std::size_t size;
  };
  struct Block {
    std::shared_ptr<T> data;
    std::size_t size = 0;
  };
  T* Allocate(std::size_t n) {
    T* p = std::allocator<T>().allocate(n);
    Block block{std::shared_ptr<T>(p, Release{n}), n};  // releases p if the list cannot grow
    _blocks.push_back(std::move(block));
    return p;
  }
  void NewBlock(std::size_t n) {
    _free = Allocate(n);
    _left = n;
  }
  void Forget() {
    _blocks.clear();
    _free = nullptr;
    _left = 0;
  }

  std::vector<Block> _blocks;
  T* _free = nullptr;
  std::size_t _left = 0;
};

}  // namespace corvane::Saving::Runtime::Nrbf
