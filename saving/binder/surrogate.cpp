/*
 * Lends surrogate calls cleared member lists from a per-thread stack, looks members up by name and
 * maps their values to classes and slots.
 */
#include "saving/binder/surrogate.h"

#include <memory>

namespace corvane::Saving::Runtime {

namespace {
struct ScratchPool {
  std::vector<std::unique_ptr<SerializationInfo>> infos;
  // Entries below this index are lent out. Scopes must end in reverse order, because the
  // destructor gives back only the top one.
  std::size_t used = 0;
};
thread_local ScratchPool g_scratch;
}  // namespace

ScratchInfo::ScratchInfo() {
  ScratchPool& pool = g_scratch;
  // The list is held by pointer, so growing the vector in a nested call does not move one already
  // lent out.
  if (pool.used == pool.infos.size()) pool.infos.push_back(std::make_unique<SerializationInfo>());
  _info = pool.infos[pool.used++].get();
  _info->Clear();
}

ScratchInfo::~ScratchInfo() {
  _info->Clear();
  --g_scratch.used;
}

const Value& SerializationInfo::Find(std::string_view name) const {
  // With duplicate names the first one added wins.
  for (auto& m : _members)
    if (m.first == name) return m.second;
  throw engine::KeyNotFoundException("Member '" + std::string(name) + "' was not found.");
}

const ClassInfo* ClassOfValue(const Value& v) {
  return std::visit(
      [](const auto& x) -> const ClassInfo* {
        using V = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
        else if constexpr (std::is_same_v<V, std::shared_ptr<Object>>) return &x->Class();
        else return &ClassOf<V>();
      },
      v.Raw());
}

Nrbf::Slot MemberSlot(const Value& v, TreeBuilder& b) {
  Nrbf::Slot s = b.ObjectValue(v);
  if (s.kind == Nrbf::Slot::Kind::Primitive) s.typed = false;
  return s;
}

}  // namespace corvane::Saving::Runtime
