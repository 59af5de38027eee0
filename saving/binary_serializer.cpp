#include "saving/binary_serializer.h"

#include "saving/binder/codec.h"
#include "saving/binder/tree_binder.h"
#include "saving/binder/tree_builder.h"
#include "saving/format/stream_reader.h"

namespace corvane::Saving::Runtime {
namespace {

// The record tree and binder lists of the loads on this thread, kept with their room for
// the next load, so a load allocates for the objects it builds and little else. Loads may
// nest (a pool, not one room). A stream larger than REUSE_BYTES is read into a room of its
// own, so a thread keeps at most the room a save of that size needs.
constexpr std::size_t REUSE_BYTES = 1u << 20;

struct LoadRoom {
  Nrbf::Stream tree;  // its texts view the bytes of the load they were read for
  TreeBinder::Room binder;
};

struct RoomPool {
  std::vector<std::unique_ptr<LoadRoom>> rooms;
  std::size_t used = 0;
};
thread_local RoomPool g_rooms;

class PooledRoom {
 public:
  PooledRoom() {
    RoomPool& pool = g_rooms;
    if (pool.used == pool.rooms.size()) pool.rooms.push_back(std::make_unique<LoadRoom>());
    _room = pool.rooms[pool.used++].get();
  }
  ~PooledRoom() { --g_rooms.used; }
  PooledRoom(const PooledRoom&) = delete;
  PooledRoom& operator=(const PooledRoom&) = delete;
  LoadRoom& Get() { return *_room; }

 private:
  LoadRoom* _room;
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
  PooledRoom pooled;
  LoadRoom& room = pooled.Get();
  Nrbf::ReadStream(bytes, source, room.tree, Nrbf::Texts::Viewed);
  return TreeBinder(room.tree, std::string(source), _binder.get(), &room.binder).Root(expected);
}

}  // namespace corvane::Saving::Runtime
