#include "saving/binary_serializer.h"

#include "saving/binder/codec.h"
#include "saving/binder/tree_binder.h"
#include "saving/binder/tree_builder.h"
#include "saving/format/stream_reader.h"

namespace corvane::Saving::Runtime {
namespace {

// Record trees of the streams read on this thread, kept with their room for the next load,
// so a load of a save allocates for the objects it builds and little for the tree. Loads may
// nest (a pool, not one tree). A stream larger than REUSE_BYTES is read into a tree of its
// own, so a thread keeps at most the room a save of that size needs.
constexpr std::size_t REUSE_BYTES = 1u << 20;

struct TreePool {
  std::vector<std::unique_ptr<Nrbf::Stream>> trees;
  std::size_t used = 0;
};
thread_local TreePool g_trees;

class PooledTree {
 public:
  PooledTree() {
    TreePool& pool = g_trees;
    if (pool.used == pool.trees.size()) pool.trees.push_back(std::make_unique<Nrbf::Stream>());
    _tree = pool.trees[pool.used++].get();
  }
  ~PooledTree() { --g_trees.used; }
  PooledTree(const PooledTree&) = delete;
  PooledTree& operator=(const PooledTree&) = delete;
  Nrbf::Stream& Tree() { return *_tree; }

 private:
  Nrbf::Stream* _tree;
};

}  // namespace

void BinarySerializer::Serialize(const Value& root, std::vector<std::uint8_t>& out) const {
  // The records are appended as the graph is walked; a graph that cannot be saved leaves
  // out as it was.
  std::size_t start = out.size();
  try {
    TreeBuilder(out).Root(root);
  } catch (...) {
    out.resize(start);
    throw;
  }
}

std::vector<std::uint8_t> BinarySerializer::Serialize(const Value& root) const {
  std::vector<std::uint8_t> out;
  Serialize(root, out);
  return out;
}

Value BinarySerializer::Deserialize(std::span<const std::uint8_t> bytes, std::string_view source,
                                    const ClassInfo* expected) const {
  if (bytes.size() > REUSE_BYTES) {
    Nrbf::Stream stream = Nrbf::ReadStream(bytes, source);
    return TreeBinder(stream, std::string(source), _binder.get()).Root(expected);
  }
  PooledTree tree;
  Nrbf::ReadStream(bytes, source, tree.Tree());
  return TreeBinder(tree.Tree(), std::string(source), _binder.get()).Root(expected);
}

}  // namespace corvane::Saving::Runtime
