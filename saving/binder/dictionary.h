// String-keyed dictionaries, stored as the standard generic dictionary: its version, its
// key comparer (the system's generic string comparer), its hash size and its key-value pairs
// (an array of KeyValuePair structs with "key" and "value"), the pairs in insertion order.
// The comparer a stream names is never built; only the pairs are read.
#pragma once

#include "engine/ordered_map.h"
#include "saving/binder/codec.h"

namespace corvane::Saving::Runtime {

template <class V>
using Dictionary = engine::OrderedMap<std::string, V>;

template <class V>
struct KeyValuePair {
  std::string key;
  V value{};
};

// The stored key comparer of string dictionaries (no members).
struct StringEqualityComparer {
  template <class F>
  static void DeclareSaveFields(F&) {}
};

std::string SystemQualifiedName(const char* name);
Nrbf::MemberType Int32Member();
// How the Comparer member is declared (its class name lives as long as the program).
const Nrbf::MemberType& ComparerMember();
const StringEqualityComparer& SharedStringComparer();

// Writes and reads one pair as a class record with two members. Write serves a whole KeyValuePair,
// while WriteParts also serves DictionaryOps, which has the key and value apart.
template <class V>
struct KeyValuePairOps {
  static void Write(const void* self, std::int32_t id, TreeBuilder& b) {
    const auto& pair = *static_cast<const KeyValuePair<V>*>(self);
    WriteParts(pair.key, pair.value, id, b);
  }
  // Taking the parts by reference lets WritePairs store map entries without copying them into a
  // KeyValuePair first.
  static void WriteParts(const std::string& key, const V& value, std::int32_t id, TreeBuilder& b) {
    TreeBuilder::Members members = b.BeginClass(ClassOf<KeyValuePair<V>>(), id, [&](auto& names, auto& types) {
      // Names, types and the Put calls below must keep the same order, since members are matched
      // by position.
      names = {"key", "value"};
      types = {b.Declared(ClassOf<std::string>()), b.Declared(ClassOf<V>())};
    });
    members.Put(Codec<std::string>::Write(key, b));
    members.Put(Codec<V>::Write(value, b));
  }
  static void Read(void* self, const Nrbf::ObjectRecord& r, TreeBinder& b) {
    auto& pair = *static_cast<KeyValuePair<V>*>(self);
    const Nrbf::ClassMeta& meta = b.Stream().classes[r.meta];
    // The members are found by name, so a stream may hold them in either order. A negative index
    // means absent and must be refused before it is cast to an unsigned slot index.
    int key = FindMember(meta, "key");
    int value = FindMember(meta, "value");
    if (key < 0 || value < 0) b.Fail(r, meta.name + " lacks its key or value member");
    Codec<std::string>::Read(pair.key, r.slots[static_cast<std::size_t>(key)], b, r);
    Codec<V>::Read(pair.value, r.slots[static_cast<std::size_t>(value)], b, r);
  }
};

template <class V>
struct DictionaryOps {
  // The pairs array, each pair written in place from the map's own key and value.
  static void WritePairs(const void* self, std::int32_t id, TreeBuilder& b) {
    const auto& map = *static_cast<const Dictionary<V>*>(self);
    TreeBuilder::Elements elements =
        ArrayOps<KeyValuePair<V>>::BeginElements(id, static_cast<std::int32_t>(map.Count()), b);
    for (auto [k, v] : map) {
      // Negated, so that a pair, which is a value inside the array, gets an id below zero: if
      // NextId gives 7, the pair is -7.
      std::int32_t pairId = -b.NextId();
      KeyValuePairOps<V>::WriteParts(k, v, pairId, b);
      // WriteParts has already written the pair, so the element only says that its value sits in
      // place and is not a reference.
      elements.Put(Nrbf::Slot::Inline(0));
    }
    elements.End();
  }

  // An empty dictionary stores a hash size of 0 and no pairs (a null KeyValuePairs).
  static void Write(const void* self, std::int32_t id, TreeBuilder& b) {
    const auto& map = *static_cast<const Dictionary<V>*>(self);
    // The four members must be put in the order they are declared here. The comparer and the pairs
    // are scheduled as records of their own, while the two numbers are stored directly.
    TreeBuilder::Members members = b.BeginClass(ClassOf<Dictionary<V>>(), id, [&](auto& names, auto& types) {
      names = {"Version", "Comparer", "HashSize", "KeyValuePairs"};
      types = {Int32Member(),
               ComparerMember(), Int32Member(), b.Declared(ClassOf<Array<KeyValuePair<V>>>())};
    });
    auto count = static_cast<std::int32_t>(map.Count());
    // The count serves as the version and, below, as the hash size: a map of three entries stores
    // 3, the comparer, 3 and the pairs.
    members.Put(Nrbf::Slot::Raw(Nrbf::Primitive::Int32(count)));
    members.Put(b.Schedule(&SharedStringComparer(), ClassOf<StringEqualityComparer>().writeRecord));
    members.Put(Nrbf::Slot::Raw(Nrbf::Primitive::Int32(count)));
    // No array object exists in memory, so the map's own address is scheduled with WritePairs,
    // which casts it back to a Dictionary<V>. The map must stay alive and unchanged until that
    // record is written.
    members.Put(count == 0 ? Nrbf::Slot::Null() : b.Schedule(&map, &WritePairs));
  }

  static void Read(void* self, const Nrbf::ObjectRecord& r, TreeBinder& b) {
    auto& map = *static_cast<Dictionary<V>*>(self);
    // Reading replaces what the map held, so a return without pairs leaves it empty and not with
    // its old entries.
    map.Clear();
    const Nrbf::ClassMeta& meta = b.Stream().classes[r.meta];
    int pairsAt = FindMember(meta, "KeyValuePairs");
    // A missing member and a null one both mean an empty dictionary. The index is tested first
    // because -1 must not reach the slot lookup.
    if (pairsAt < 0 || r.slots[static_cast<std::size_t>(pairsAt)].kind == Nrbf::Slot::Kind::Null) return;
    const Nrbf::ObjectRecord& array = b.Record(r.slots[static_cast<std::size_t>(pairsAt)], r);
    const ClassInfo& expected = ClassOf<Array<KeyValuePair<V>>>();
    const ClassInfo& found = b.Resolve(array);
    // Classes are compared by the address of their ClassInfo, so an array of pairs with another
    // value type is refused before any pair is read.
    if (&found != &expected) b.Fail(array, "expected " + expected.name + ", found " + found.name);
    std::vector<KeyValuePair<V>> pairs;
    ArrayOps<KeyValuePair<V>>::ReadVector(pairs, array, b, std::numeric_limits<std::int64_t>::max());
    // Adding the pairs in array order restores the insertion order. The key is passed without a
    // move because the message still needs it when TryAdd refuses a duplicate.
    for (auto& p : pairs)
      if (!map.TryAdd(p.key, std::move(p.value))) b.Fail(array, "the key " + p.key + " occurs twice in a dictionary");
  }
};

template <class V>
const ClassInfo* RegisterKeyValuePair() {
  auto info = std::make_unique<ClassInfo>();
  info->name = "System.Collections.Generic.KeyValuePair`2[[" + SystemQualifiedName("System.String") + "],[" +
               ClassOf<V>().AssemblyQualifiedName() + "]]";
  info->type = typeid(KeyValuePair<V>);
  info->kind = ClassKind::Record;
  // Marks the pair as a value, which makes ReadNested refuse a null in its place.
  info->valueType = true;
  info->writeRecord = &KeyValuePairOps<V>::Write;
  info->readRecord = &KeyValuePairOps<V>::Read;
  info->create = &CreateBoxed<KeyValuePair<V>>;
  return &SaveTypes::Add(std::move(info));
}

template <class V>
const ClassInfo* RegisterDictionary() {
  auto info = std::make_unique<ClassInfo>();
  info->name = "System.Collections.Generic.Dictionary`2[[" + SystemQualifiedName("System.String") + "],[" +
               ClassOf<V>().AssemblyQualifiedName() + "]]";
  info->type = typeid(Dictionary<V>);
  info->kind = ClassKind::Record;
  info->writeRecord = &DictionaryOps<V>::Write;
  info->readRecord = &DictionaryOps<V>::Read;
  info->create = &CreateBoxed<Dictionary<V>>;
  const ClassInfo* out = &SaveTypes::Add(std::move(info));
  // Set before the pair array is registered below, so the dictionary's own class is already in its
  // slot if that registration looks it up.
  ClassSlot<Dictionary<V>>::info = out;
  // Read expects this array class and a stream refers to it by name, so it is registered together
  // with the dictionary.
  ClassOf<Array<KeyValuePair<V>>>();
  return out;
}

template <class V>
struct AutoRegistrar<KeyValuePair<V>> {
  static const ClassInfo* Make() { return RegisterKeyValuePair<V>(); }
};
// Dictionary<V> is an alias of this type, so the specialisation covers it; maps with other key
// types do not match.
template <class V>
struct AutoRegistrar<engine::OrderedMap<std::string, V>> {
  static const ClassInfo* Make() { return RegisterDictionary<V>(); }
};

}  // namespace corvane::Saving::Runtime
