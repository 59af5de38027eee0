#include "saving/binder/tree_builder.h"

#include "saving/binder/codec.h"
namespace corvane::Saving::Runtime {

using Nrbf::BinaryType;
using Nrbf::MemberType;
using Nrbf::RecordType;
using Nrbf::Slot;

void TreeBuilder::Root(const Value& root) {
  if (root.IsNull()) throw engine::ArgumentException("Cannot save a null object.");
  if (!root.IsObject()) {
    // A boxed primitive or a string as the root: the primitive's class with its m_value
    // member, or a string record.
    std::int32_t id = NextId();
    _s.rootId = id;
    if (const std::string* text = root.TryGet<std::string>()) {
      std::uint32_t index = Begin(Nrbf::ObjectRecord::Kind::String, RecordType::BinaryObjectString, id);
      _s.objects[index].text = *text;
      _s.topLevel.push_back(index);
      return;
    }
    Slot value = ObjectValue(root);
    Nrbf::ClassMeta meta;
    meta.record = RecordType::SystemClassWithMembersAndTypes;
    meta.name = root.TypeName();
    meta.memberNames = {"m_value"};
    meta.memberTypes = {MemberType{BinaryType::Primitive, value.value.type, {}, 0}};
    meta.objectId = id;
    _s.classes.push_back(std::move(meta));
    std::uint32_t index = Begin(Nrbf::ObjectRecord::Kind::Class, RecordType::SystemClassWithMembersAndTypes, id);
    _s.objects[index].meta = static_cast<std::uint32_t>(_s.classes.size() - 1);
    value.typed = false;
    _s.objects[index].slots.push_back(std::move(value));
    _s.topLevel.push_back(index);
    return;
  }
  const std::shared_ptr<Object>& o = root.ObjectPtr();
  std::int32_t id = NextId();
  _ids[o.get()] = id;
  _s.rootId = id;
  _s.topLevel.push_back(o->Class().writeRecord(o->Data(), id, *this));
  Drain();
}

void TreeBuilder::Drain() {
  while (!_queue.empty()) {
    Pending p = std::move(_queue.front());
    _queue.pop_front();
    _s.topLevel.push_back(p.write(p.self, p.id, *this));
  }
}

std::int32_t TreeBuilder::Library(const std::string& name) {
  auto it = _libraries.find(name);
  if (it != _libraries.end()) return it->second;
  std::int32_t id = NextId();
  _libraries.emplace(name, id);
  _pendingLibraries.push_back(static_cast<std::uint32_t>(_s.libraries.size()));
  _s.AddLibrary({id, name});
  return id;
}

MemberType TreeBuilder::Declared(const ClassInfo& info) {
  MemberType t;
  switch (info.kind) {
    case ClassKind::Primitive:
      t.binaryType = BinaryType::Primitive;
      t.primitive = info.primitive;
      return t;
    case ClassKind::String: t.binaryType = BinaryType::String; return t;
    case ClassKind::Object: t.binaryType = BinaryType::Object; return t;
    case ClassKind::Array:
      if (info.element->kind == ClassKind::Primitive) {
        t.binaryType = BinaryType::PrimitiveArray;
        t.primitive = info.element->primitive;
        return t;
      }
      if (info.element->kind == ClassKind::String) {
        t.binaryType = BinaryType::StringArray;
        return t;
      }
      if (info.element->kind == ClassKind::Object) {
        t.binaryType = BinaryType::ObjectArray;
        return t;
      }
      break;
    default: break;
  }
  t.className = info.name;
  if (info.IsSystem()) {
    t.binaryType = BinaryType::SystemClass;
  } else {
    t.binaryType = BinaryType::Class;
    t.libraryId = Library(info.library);
  }
  return t;
}

std::uint32_t TreeBuilder::Begin(Nrbf::ObjectRecord::Kind kind, RecordType record, std::int32_t id) {
  Nrbf::ObjectRecord o;
  o.kind = kind;
  o.record = record;
  o.id = id;
  o.libraries = std::move(_pendingLibraries);
  _pendingLibraries.clear();
  auto index = static_cast<std::uint32_t>(_s.objects.size());
  if (id != 0) _s.byId.emplace(id, index);
  _s.objects.push_back(std::move(o));
  return index;
}

std::uint32_t TreeBuilder::StringRecord(std::string text) {
  std::uint32_t index = Begin(Nrbf::ObjectRecord::Kind::String, RecordType::BinaryObjectString, NextId());
  _s.objects[index].text = std::move(text);
  return index;
}

Slot TreeBuilder::String(const std::string& text) { return Slot::Inline(StringRecord(text)); }

Slot TreeBuilder::ObjectValue(const Value& value) {
  return std::visit(
      [&](const auto& v) -> Slot {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return Slot::Null();
        } else if constexpr (std::is_same_v<V, std::string>) {
          return String(v);
        } else if constexpr (std::is_same_v<V, std::shared_ptr<Object>>) {
          auto it = _ids.find(v.get());
          if (it != _ids.end()) return Slot::Ref(it->second);
          std::int32_t id = NextId();
          _ids.emplace(v.get(), id);
          _queue.push_back({v->Data(), v->Class().writeRecord, id, v});
          return Slot::Ref(id);
        } else {
          const ClassInfo& info = ClassOf<V>();
          Nrbf::Primitive p;
          p.type = info.primitive;
          if constexpr (std::is_same_v<V, float>)
            p.bits = std::bit_cast<std::uint32_t>(v);
          else if constexpr (std::is_same_v<V, double>)
            p.bits = std::bit_cast<std::uint64_t>(v);
          else if constexpr (std::is_signed_v<V>)
            p.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
          else
            p.bits = static_cast<std::uint64_t>(v);
          return Slot::Typed(std::move(p));
        }
      },
      value.Raw());
}

Slot TreeBuilder::Nested(const void* self, const ClassInfo& info, WriteFn write) {
  if (info.valueType) {
    std::int32_t id = -NextId();
    return Slot::Inline(write(self, id, *this));
  }
  return Schedule(self, write);
}

Slot TreeBuilder::Schedule(const void* self, WriteFn write) {
  std::int32_t id = NextId();
  _queue.push_back({self, write, id, nullptr});
  return Slot::Ref(id);
}

std::uint32_t TreeBuilder::BeginClass(const ClassInfo& info, std::int32_t id, const std::vector<std::string>& names,
                                      const std::function<std::vector<MemberType>()>& types) {
  auto it = _layouts.find(&info);
  if (it != _layouts.end()) {
    std::uint32_t index = Begin(Nrbf::ObjectRecord::Kind::Class, RecordType::ClassWithId, id);
    _s.objects[index].meta = it->second.meta;
    return index;
  }
  Nrbf::ClassMeta meta;
  meta.name = info.name;
  meta.memberNames = names;
  meta.memberTypes = types();
  meta.objectId = id;
  if (info.IsSystem()) {
    meta.record = RecordType::SystemClassWithMembersAndTypes;
  } else {
    meta.record = RecordType::ClassWithMembersAndTypes;
    meta.libraryId = Library(info.library);
  }
  auto metaIndex = static_cast<std::uint32_t>(_s.classes.size());
  RecordType record = meta.record;
  _s.classes.push_back(std::move(meta));
  _layouts.emplace(&info, Layout{metaIndex, id});
  std::uint32_t index = Begin(Nrbf::ObjectRecord::Kind::Class, record, id);
  _s.objects[index].meta = metaIndex;
  return index;
}

std::uint32_t TreeBuilder::BeginArray(RecordType record, std::int32_t id, MemberType element, std::int32_t length) {
  std::uint32_t index = Begin(Nrbf::ObjectRecord::Kind::Array, record, id);
  Nrbf::ObjectRecord& o = _s.objects[index];
  o.elementType = std::move(element);
  o.lengths = {length};
  return index;
}

}  // namespace corvane::Saving::Runtime
