#include "saving/format/text_store.h"

#include <algorithm>
#include <cstring>

namespace corvane::Saving::Runtime::Nrbf {

std::string_view TextStore::Add(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > _left) {
    // Long texts get a block of their own, so a block wastes at most a short tail.
    std::size_t size = std::max(BLOCK, text.size());
    std::shared_ptr<char[]> block(new char[size]);
    char* start = block.get();
    _blocks.push_back(std::move(block));
    if (size > BLOCK) {
      std::memcpy(start, text.data(), text.size());
      return {start, text.size()};
    }
    _free = start;
    _left = size;
  }
  std::memcpy(_free, text.data(), text.size());
  std::string_view out(_free, text.size());
  _free += text.size();
  _left -= text.size();
  return out;
}

}  // namespace corvane::Saving::Runtime::Nrbf
