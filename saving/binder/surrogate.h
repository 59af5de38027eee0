// Value surrogates: store a type that declares no fields of its own (the engine's vectors
// and rotations) as named members. GetObjectData adds the members; SetObjectData reads
// them back by name. A surrogate is registered for its target type like a record class.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "saving/binder/codec.h"

namespace corvane::Saving::Runtime {

// The named member values of one object, in the order they were added.
class SerializationInfo {
 public:
  void AddValue(std::string name, Value value) { _members.emplace_back(std::move(name), std::move(value)); }
  // The member as exactly a T; an error when it is missing or of another type.
  template <class T>
  T GetValue(std::string_view name) const {
    return Find(name).As<T>();
  }
  const std::vector<std::pair<std::string, Value>>& Members() const { return _members; }
  void Clear() { _members.clear(); }

 private:
  const Value& Find(std::string_view name) const;
  std::vector<std::pair<std::string, Value>> _members;
};

class SurrogateBase {
 public:
  virtual ~SurrogateBase() = default;
  virtual std::type_index TargetType() const = 0;
  virtual void GetObjectData(const void* obj, SerializationInfo& info) const = 0;
  // Fills *obj with the value built from the members.
  virtual void SetObjectData(void* obj, const SerializationInfo& info) const = 0;
  // Fills *obj straight from stored members when they are exactly the form the surrogate
  // writes (its names in its order, each a Single); false leaves *obj to SetObjectData.
  virtual bool SetFromSingles(void*, std::span<const std::string>, std::span<const Nrbf::Slot>) const { return false; }
};

template <class T>
class Surrogate : public SurrogateBase {
 public:
  std::type_index TargetType() const final { return typeid(T); }
  void GetObjectData(const void* obj, SerializationInfo& info) const final { Get(*static_cast<const T*>(obj), info); }
  void SetObjectData(void* obj, const SerializationInfo& info) const final { *static_cast<T*>(obj) = Set(info); }

 protected:
  virtual void Get(const T& value, SerializationInfo& info) const = 0;
  virtual T Set(const SerializationInfo& info) const = 0;
};

// A cleared SerializationInfo for one surrogate call, taken from a per-thread pool so that
// writing or reading a value type allocates nothing once warm (calls may nest).
class ScratchInfo {
 public:
  ScratchInfo();
  ~ScratchInfo();
  ScratchInfo(const ScratchInfo&) = delete;
  ScratchInfo& operator=(const ScratchInfo&) = delete;
  SerializationInfo& Info() { return *_info; }

 private:
  SerializationInfo* _info;
};

// The registered class of what a value holds (null for nothing).
const ClassInfo* ClassOfValue(const Value& v);
// A member of a surrogate: primitives raw (their type is declared), the rest as values.
Nrbf::Slot MemberSlot(const Value& v, TreeBuilder& b);

template <class T>
struct SurrogateOps {
  static inline const SurrogateBase* surrogate = nullptr;

  static void Write(const void* self, std::int32_t id, TreeBuilder& b) {
    ScratchInfo scratch;
    SerializationInfo& info = scratch.Info();
    surrogate->GetObjectData(self, info);
    TreeBuilder::Members members = b.BeginClass(ClassOf<T>(), id, [&](auto& names, auto& types) {
      for (auto& m : info.Members()) {
        names.push_back(m.first);
        types.push_back(m.second.IsNull() ? Nrbf::MemberType{} : b.Declared(*ClassOfValue(m.second)));
      }
    });
    for (auto& m : info.Members()) members.Put(MemberSlot(m.second, b));
  }

  static void Read(void* self, const Nrbf::ObjectRecord& r, TreeBinder& b) {
    const Nrbf::ClassMeta& meta = b.Stream().classes[r.meta];
    if (surrogate->SetFromSingles(self, meta.memberNames, r.slots)) return;
    ScratchInfo scratch;
    SerializationInfo& info = scratch.Info();
    for (std::size_t i = 0; i < meta.memberNames.size() && i < r.slots.size(); ++i)
      info.AddValue(meta.memberNames[i], b.ObjectValue(r.slots[i], r));
    surrogate->SetObjectData(self, info);
  }
};

template <class T>
const ClassInfo& RegisterSurrogate(std::string name, std::string library, const SurrogateBase& surrogate) {
  SurrogateOps<T>::surrogate = &surrogate;
  return AddClass<T, SurrogateOps<T>>(std::move(name), std::move(library), ClassKind::Surrogate, true);
}

}  // namespace corvane::Saving::Runtime
