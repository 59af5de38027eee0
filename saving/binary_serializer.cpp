#include "saving/binary_serializer.h"

#include "saving/binder/codec.h"
#include "saving/binder/tree_binder.h"
#include "saving/binder/tree_builder.h"
#include "saving/format/stream_reader.h"

namespace corvane::Saving::Runtime {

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
  Nrbf::Stream stream = Nrbf::ReadStream(bytes, source);
  return TreeBinder(stream, std::string(source), _binder.get()).Root(expected);
}

}  // namespace corvane::Saving::Runtime
