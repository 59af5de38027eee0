// How each C++ type of a saved graph becomes slots and records and back: primitives raw,
// strings as string records, Value as whatever it holds, classes in place (value types) or
// as references, std::vector<T> as the standard generic list (its item array, size and
// version) and Array<T> as a single-dimension array. Also the registration of record
// classes: a class declares its stored fields once,
//
//   template <class F> static void DeclareSaveFields(F& f) {
//     f.Add("progress", &OpenableContentSave::progress).AdaptedValue(0);
//     f.Add("isOpened", &OpenableContentSave::isOpened);
//   }
//
// and registers with SAVING_REGISTER_CLASS (reference types) or SAVING_REGISTER_STRUCT
// (value types, written in place) in its .cpp.
#pragma once

#include <limits>

#include "saving/binder/class_info.h"
#include "saving/binder/tree_binder.h"
#include "saving/binder/tree_builder.h"

namespace corvane::Saving::Runtime {

// Matches exact types without conversion: an enum or plain char gives None.
template <class T>
constexpr Nrbf::PrimitiveType PrimitiveTypeOf() {
  using P = Nrbf::PrimitiveType;
  if constexpr (std::is_same_v<T, bool>) return P::Boolean;
  else if constexpr (std::is_same_v<T, std::uint8_t>) return P::Byte;
  else if constexpr (std::is_same_v<T, std::int8_t>) return P::SByte;
  else if constexpr (std::is_same_v<T, char16_t>) return P::Char;
  else if constexpr (std::is_same_v<T, std::int16_t>) return P::Int16;
  else if constexpr (std::is_same_v<T, std::uint16_t>) return P::UInt16;
  else if constexpr (std::is_same_v<T, std::int32_t>) return P::Int32;
  else if constexpr (std::is_same_v<T, std::uint32_t>) return P::UInt32;
  else if constexpr (std::is_same_v<T, std::int64_t>) return P::Int64;
  else if constexpr (std::is_same_v<T, std::uint64_t>) return P::UInt64;
  else if constexpr (std::is_same_v<T, float>) return P::Single;
  else if constexpr (std::is_same_v<T, double>) return P::Double;
  else return P::None;
}

template <class T>
Nrbf::Primitive ToPrimitive(T v) {
  // Every value travels as 64 bits. Signed integers are sign-extended, so an int8_t of -1 sets all
  // 64 bits, while a float keeps its bit pattern in the low 32. The floating types must be tested
  // first, because std::is_signed_v is true for them too and would truncate 1.5 to 1.
  Nrbf::Primitive p;
  p.type = PrimitiveTypeOf<T>();
  if constexpr (std::is_same_v<T, float>) p.bits = std::bit_cast<std::uint32_t>(v);
  else if constexpr (std::is_same_v<T, double>) p.bits = std::bit_cast<std::uint64_t>(v);
  else if constexpr (std::is_same_v<T, bool>) p.bits = v ? 1 : 0;
  else if constexpr (std::is_signed_v<T>) p.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
  else p.bits = static_cast<std::uint64_t>(v);
  return p;
}

template <class T>
T FromPrimitive(const Nrbf::Primitive& p) {
  // Mirrors ToPrimitive, with the floating types tested first for the same reason. The stored type
  // is not compared with T here; callers have to settle that, as Codec does by passing the
  // expected type to PrimitiveOf.
  if constexpr (std::is_same_v<T, float>) return p.AsSingle();
  else if constexpr (std::is_same_v<T, double>) return p.AsDouble();
  else if constexpr (std::is_same_v<T, bool>) return p.AsBool();
  else if constexpr (std::is_signed_v<T>) return static_cast<T>(p.AsInt64());
  else return static_cast<T>(p.bits);
}

// Field-level conversion. The generic form serves every registered class.
template <class T, class = void>
struct Codec {
  static Nrbf::Slot Write(const T& v, TreeBuilder& b) {
    // ClassOf throws when T is neither registered nor a type that registers itself, so an unknown
    // field class stops the save here.
    const ClassInfo& info = ClassOf<T>();
    return b.Nested(&v, info, info.writeRecord);
  }
  static void Read(T& v, const Nrbf::Slot& s, TreeBinder& b, const Nrbf::ObjectRecord& owner) {
    b.ReadNested(&v, ClassOf<T>(), s, owner);
  }
};

template <class T>
struct Codec<T, std::enable_if_t<IS_VALUE_PRIMITIVE<T>>> {
  static Nrbf::Slot Write(const T& v, TreeBuilder&) { return Nrbf::Slot::Raw(ToPrimitive(v)); }
  static void Read(T& v, const Nrbf::Slot& s, TreeBinder& b, const Nrbf::ObjectRecord& owner) {
    // The field's C++ type decides which stored primitive type is asked for, not the slot.
    v = FromPrimitive<T>(b.PrimitiveOf(s, PrimitiveTypeOf<T>(), owner));
  }
};

template <>
struct Codec<std::string> {
  static Nrbf::Slot Write(const std::string& v, TreeBuilder& b) { return b.String(v); }
  static void Read(std::string& v, const Nrbf::Slot& s, TreeBinder& b, const Nrbf::ObjectRecord& owner) {
    // Copies the characters, since the texts of the record tree may be views of the loaded bytes
    // and the field outlives them.
    v.assign(b.Text(s, owner));
  }
};

template <>
struct Codec<Value> {
  static Nrbf::Slot Write(const Value& v, TreeBuilder& b) { return b.ObjectValue(v); }
  static void Read(Value& v, const Nrbf::Slot& s, TreeBinder& b, const Nrbf::ObjectRecord& owner) {
    v = b.ObjectValue(s, owner);
  }
};

template <class U>
struct ArrayOps {
  static void WriteVector(const void* self, std::int32_t id, TreeBuilder& b) {
    // self must point at the std::vector<U> itself; Write below adjusts an Array<U> pointer first.
    // The header carries the length, so exactly that many elements have to follow.
    const auto& items = *static_cast<const std::vector<U>*>(self);
    TreeBuilder::Elements elements = BeginElements(id, static_cast<std::int32_t>(items.size()), b);
    for (const U& item : items) elements.Put(Codec<U>::Write(item, b));
    elements.End();
  }

  // The header of an array of U with the given id and length.
  static TreeBuilder::Elements BeginElements(std::int32_t id, std::int32_t length, TreeBuilder& b) {
    const ClassInfo& e = ClassOf<U>();
    using Nrbf::RecordType;
    // Primitives, strings and objects have compact array records of their own. Records, lists,
    // nested arrays and surrogates take the general form, which names the element class through
    // Declared.
    switch (e.kind) {
      case ClassKind::Primitive:
        return b.BeginArray(RecordType::ArraySinglePrimitive, id, {Nrbf::BinaryType::Primitive, e.primitive, {}, 0}, length);
      case ClassKind::String: return b.BeginArray(RecordType::ArraySingleString, id, {Nrbf::BinaryType::String, {}, {}, 0}, length);
      case ClassKind::Object: return b.BeginArray(RecordType::ArraySingleObject, id, {Nrbf::BinaryType::Object, {}, {}, 0}, length);
      default: return b.BeginArray(RecordType::BinaryArray, id, b.Declared(e), length);
    }
  }

  // At most limit elements of an array record into out.
  static void ReadVector(std::vector<U>& out, const Nrbf::ObjectRecord& r, TreeBinder& b, std::int64_t limit) {
    out.clear();
    std::int64_t count = std::min<std::int64_t>(r.ElementCount(), limit);
    // The count comes from the stream, so it is accounted for before memory is reserved for it.
    b.SpendElements(count, r);
    out.reserve(static_cast<std::size_t>(count));
    for (const Nrbf::Slot& s : r.slots) {
      // An array may hold more slots than are wanted: a list of size 3 can have 4 item slots, and
      // the spare one is not read.
      if (static_cast<std::int64_t>(out.size()) >= limit) break;
      // One slot stands for s.count nulls, which become default elements. With a limit of 5, 3
      // elements read and a run of 4, n is min(4, 2) = 2 and the result has 5 elements. Value
      // types cannot be null, so a run fails for them.
      if (s.kind == Nrbf::Slot::Kind::NullRun) {
        if (ClassOf<U>().valueType) b.Fail(r, "null elements in an array of " + ClassOf<U>().name);
        std::int64_t n = std::min<std::int64_t>(s.count, limit - static_cast<std::int64_t>(out.size()));
        out.resize(out.size() + static_cast<std::size_t>(n));
        continue;
      }
      if constexpr (std::is_same_v<U, std::string>) {
        out.emplace_back(b.Text(s, r));  // as Codec<std::string>::Read, made in place
      } else {
        // Read into a local first, because a std::vector<bool> has no element that could bind to
        // the bool& Codec needs.
        U item{};
        Codec<U>::Read(item, s, b, r);
        out.push_back(std::move(item));
      }
    }
  }

  static void Write(const void* self, std::int32_t id, TreeBuilder& b) {
    // Goes from void to Array<U> and then to its vector base, so the compiler applies any base
    // offset. Casting void straight to the vector would skip that step.
    WriteVector(static_cast<const std::vector<U>*>(static_cast<const Array<U>*>(self)), id, b);
  }
  static void Read(void* self, const Nrbf::ObjectRecord& r, TreeBinder& b) {
    // An array has no separate size, so the limit is set beyond reach and every element is read.
    ReadVector(*static_cast<Array<U>*>(self), r, b, std::numeric_limits<std::int64_t>::max());
  }
};

// Index of a stored member by name; -1 when the record lacks it.
int FindMember(const Nrbf::ClassMeta& meta, std::string_view name);

template <class U>
struct ListOps {
  static void Write(const void* self, std::int32_t id, TreeBuilder& b) {
    const auto& items = *static_cast<const std::vector<U>*>(self);
    TreeBuilder::Members members = b.BeginClass(ClassOf<std::vector<U>>(), id, [&](auto& names, auto& types) {
      names = {"_items", "_size", "_version"};
      types = {b.Declared(ClassOf<Array<U>>()),
               {Nrbf::BinaryType::Primitive, Nrbf::PrimitiveType::Int32, {}, 0},
               {Nrbf::BinaryType::Primitive, Nrbf::PrimitiveType::Int32, {}, 0}};
    });
    // The item array is a record of its own, handed over as a pointer and a function. The list
    // must stay alive and unchanged until the builder has written it.
    members.Put(b.Schedule(&items, &ArrayOps<U>::WriteVector));
    // Must follow the order of the names above. The array is written without spare capacity, so
    // _size equals its length.
    members.Put(Nrbf::Slot::Raw(Nrbf::Primitive::Int32(static_cast<std::int32_t>(items.size()))));
    members.Put(Nrbf::Slot::Raw(Nrbf::Primitive::Int32(0)));
  }

  static void Read(void* self, const Nrbf::ObjectRecord& r, TreeBinder& b) {
    auto& out = *static_cast<std::vector<U>*>(self);
    const Nrbf::ClassMeta& meta = b.Stream().classes[r.meta];
    static constexpr std::string_view NAMES[] = {"_items", "_size"};
    std::span<const std::int32_t> at = b.MemberIndexes(r, std::span<const std::string_view>(NAMES));
    int items = -1;
    int size = -1;
    // at[i] tells which entry of NAMES the stored member i is. Walking backwards lets the first of
    // repeated members win: for members _items, _size, _version the result is items = 0 and size =
    // 1.
    for (std::size_t i = at.size(); i-- > 0;) {
      if (at[i] == 0) items = static_cast<int>(i);
      if (at[i] == 1) size = static_cast<int>(i);
    }
    if (items < 0 || size < 0) b.Fail(r, meta.name + " lacks its _items or _size member");
    std::int32_t count = static_cast<std::int32_t>(b.PrimitiveOf(r.slots[size], Nrbf::PrimitiveType::Int32, r).AsInt64());
    out.clear();
    const Nrbf::Slot& itemsSlot = r.slots[items];
    // A missing item array is accepted for an empty list and refused when the size claims
    // elements.
    if (itemsSlot.kind == Nrbf::Slot::Kind::Null) {
      if (count != 0) b.Fail(r, meta.name + " has a size of " + std::to_string(count) + " and no items");
      return;
    }
    const Nrbf::ObjectRecord& array = b.Record(itemsSlot, r);
    const ClassInfo& found = b.Resolve(array);
    // Comparing addresses is enough, because the registry holds one ClassInfo for each C++ type.
    if (&found != &ClassOf<Array<U>>()) b.Fail(array, "expected " + ClassOf<Array<U>>().name + ", found " + found.name);
    // A size below the slot count is normal, as the rest is spare capacity. A negative or larger
    // one is refused before it becomes the limit of ReadVector.
    if (count < 0 || count > array.ElementCount())
      b.Fail(r, meta.name + " has a size of " + std::to_string(count) + " but " + std::to_string(array.ElementCount()) + " item slots");
    ArrayOps<U>::ReadVector(out, array, b, count);
  }
};

template <class T>
std::shared_ptr<Object> CreateBoxed() {
  return std::make_shared<Boxed<T>>();
}

template <class T>
const ClassInfo* RegisterList() {
  // Registers the element class first if it can register itself, and throws otherwise.
  const ClassInfo& e = ClassOf<T>();
  auto info = std::make_unique<ClassInfo>();
  // The element's library appears inside the argument, while the list's own library stays empty,
  // marking a system class. Add drops the inner library from its key, so for int32 the key is
  // "System.Collections.Generic.List`1[[System.Int32]]".
  info->name = "System.Collections.Generic.List`1[[" + e.AssemblyQualifiedName() + "]]";
  info->type = typeid(std::vector<T>);
  info->kind = ClassKind::List;
  info->element = &e;
  info->writeRecord = &ListOps<T>::Write;
  info->readRecord = &ListOps<T>::Read;
  info->create = &CreateBoxed<std::vector<T>>;
  return &SaveTypes::Add(std::move(info));
}

template <class T>
const ClassInfo* RegisterArray() {
  const ClassInfo& e = ClassOf<T>();
  auto info = std::make_unique<ClassInfo>();
  // An array belongs to the library of its element, so int32 gives "System.Int32[]" with an empty
  // library.
  info->name = e.name + "[]";
  info->library = e.library;
  info->type = typeid(Array<T>);
  info->kind = ClassKind::Array;
  info->element = &e;
  info->writeRecord = &ArrayOps<T>::Write;
  info->readRecord = &ArrayOps<T>::Read;
  info->create = &CreateBoxed<Array<T>>;
  return &SaveTypes::Add(std::move(info));
}

const ClassInfo* RegisterBuiltin(std::type_index type);

template <class T>
struct AutoRegistrar {
  // Built-ins, and through the specializations below lists and arrays, register on first use. A
  // null for other types makes ClassOf throw, so record classes have to be registered beforehand.
  static const ClassInfo* Make() {
    if constexpr (IS_VALUE_PRIMITIVE<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Value>)
      return RegisterBuiltin(typeid(T));
    else
      return nullptr;
  }
};
template <class U>
struct AutoRegistrar<std::vector<U>> {
  static const ClassInfo* Make() { return RegisterList<U>(); }
};
template <class U>
struct AutoRegistrar<Array<U>> {
  static const ClassInfo* Make() { return RegisterArray<U>(); }
};

template <class T>
const ClassInfo* AutoRegister() {
  return AutoRegistrar<T>::Make();
}

// One stored field of a record class.
struct SaveFieldInfo {
  std::string name;
  std::function<Nrbf::MemberType(TreeBuilder&)> declared;
  std::function<Nrbf::Slot(const void*, TreeBuilder&)> write;
  std::function<void(void*, const Nrbf::Slot&, TreeBinder&, const Nrbf::ObjectRecord&)> read;
  std::function<void(void*, const Value&)> assign;  // from a value of exactly the field's type
  std::function<void(void*)> adapted;               // the adapted value, when declared
};

struct SaveProviderInfo {
  // Matched by name when defaults are applied, so a provider may be declared before its field. A
  // name without a field throws at that point, not at registration.
  std::string target;
  std::function<Value(const void*)> get;
};

// Collects what T::DeclareSaveFields declares. RegisterRecord then moves both vectors into the
// layout, so the list and the Field handles it returns serve during declaration alone.
template <class T>
class SaveFieldList {
 public:
  template <class V>
  class Field {
   public:
    Field(SaveFieldList& list, std::size_t index) : _list(list), _index(index) {}
    // The value the field takes before a stored record is read into it.
    template <class A>
    Field& AdaptedValue(A value) {
      // Converted to the field's type up front, since assign takes a value of exactly that type:
      // AdaptedValue(0) on a float field keeps 0.0f.
      V v = static_cast<V>(value);
      auto& info = _list._fields[_index];
      // Copied into the closure, because info sits in a vector that later Add calls may reallocate
      // and that is moved away afterwards.
      auto assign = info.assign;
      info.adapted = [assign, v](void* self) { assign(self, Value::Of(v)); };
      return *this;
    }

   private:
    SaveFieldList& _list;
    // An index stays valid when _fields grows, where a pointer to the entry would not.
    std::size_t _index;
  };

  template <class C, class V>
  Field<V> Add(std::string name, V C::*member) {
    // Fields inherited from a base of T are allowed; the closures cast self to T, and the member
    // pointer then reaches the base part.
    static_assert(std::is_base_of_v<C, T>, "field of another type");
    SaveFieldInfo f;
    f.name = std::move(name);
    // The field's class is looked up when a record is written, not here. Registration runs in
    // static initializers, and V may be registered by a source file that is initialized later.
    f.declared = [](TreeBuilder& b) { return b.Declared(ClassOf<V>()); };
    f.write = [member](const void* self, TreeBuilder& b) {
      return Codec<V>::Write(static_cast<const T*>(self)->*member, b);
    };
    f.read = [member](void* self, const Nrbf::Slot& s, TreeBinder& b, const Nrbf::ObjectRecord& owner) {
      Codec<V>::Read(static_cast<T*>(self)->*member, s, b, owner);
    };
    f.assign = [member](void* self, const Value& v) { static_cast<T*>(self)->*member = v.As<V>(); };
    _fields.push_back(std::move(f));
    return Field<V>(*this, _fields.size() - 1);
  }

  // A method (called without arguments) or a data member whose value the field named
  // targetFieldName takes before a stored record is read.
  template <class C, class V>
  void AdaptedValueProvider(std::string targetFieldName, V (C::*method)() const) {
    // Runs on the record being filled, so the method can compute from other members. Its result is
    // not converted, unlike AdaptedValue, so the return type must be the field's own type.
    _providers.push_back({std::move(targetFieldName), [method](const void* self) {
                            return Value::Of((static_cast<const T*>(self)->*method)());
                          }});
  }
  // A pointer to a method also fits V C::*, with V a function type. Ruling that out leaves data
  // members here and turns a non-const provider method into a compile error.
  template <class C, class V>
    requires(!std::is_function_v<V>)
  void AdaptedValueProvider(std::string targetFieldName, V C::*member) {
    _providers.push_back({std::move(targetFieldName), [member](const void* self) {
                            return Value::Of(static_cast<const T*>(self)->*member);
                          }});
  }

  std::vector<SaveFieldInfo>& Fields() { return _fields; }
  std::vector<SaveProviderInfo>& Providers() { return _providers; }

 private:
  std::vector<SaveFieldInfo> _fields;
  std::vector<SaveProviderInfo> _providers;
};

// The fields of T in declaration order, and the adapted defaults.
struct RecordLayout {
  // Parallel to fields: names[i] is the name of fields[i], and an index from Find is used for
  // both.
  std::vector<std::string> names;
  std::vector<SaveFieldInfo> fields;
  std::vector<SaveProviderInfo> providers;
  std::string className;
  void ApplyDefaults(void* self) const;
  int Find(std::string_view name) const;
};

template <class T>
struct RecordOps {
  // Set by RegisterRecord before the class joins the allow-list. Write and Read dereference it
  // without a check.
  static inline const RecordLayout* layout = nullptr;

  static void Write(const void* self, std::int32_t id, TreeBuilder& b) {
    const RecordLayout& l = *layout;
    TreeBuilder::Members members = b.BeginClass(ClassOf<T>(), id, [&](auto& names, auto& types) {
      names = l.names;
      types.reserve(l.fields.size());
      for (auto& f : l.fields) types.push_back(f.declared(b));
    });
    // Values go out in the same order as the names and types declared above, which is what pairs
    // them.
    for (auto& f : l.fields) members.Put(f.write(self, b));
  }

  static void Read(void* self, const Nrbf::ObjectRecord& r, TreeBinder& b) {
    const RecordLayout& l = *layout;
    // Must come before the slots are read, so that stored values replace the defaults and fields
    // absent from the record keep them.
    l.ApplyDefaults(self);
    // Gives for each stored member the index of the matching field, or a negative number. With
    // fields level and capacity and a record of level and rank, level is read, rank is skipped and
    // capacity keeps its adapted value.
    std::span<const std::int32_t> fields = b.MemberIndexes(r, std::span<const std::string>(l.names));
    for (std::size_t i = 0; i < fields.size() && i < r.slots.size(); ++i)
      if (fields[i] >= 0) l.fields[static_cast<std::size_t>(fields[i])].read(self, r.slots[i], b, r);
  }
};

// Adds class T, written and read by Ops, to the allow-list, with its list and array types
// unless withCollections is false.
template <class T, class Ops>
const ClassInfo& AddClass(std::string name, std::string library, ClassKind kind, bool valueType,
                          std::function<void(void*)> applyDefaults = {}, bool withCollections = true) {
  auto info = std::make_unique<ClassInfo>();
  info->name = std::move(name);
  info->library = std::move(library);
  info->type = typeid(T);
  info->kind = kind;
  info->valueType = valueType;
  info->writeRecord = &Ops::Write;
  info->readRecord = &Ops::Read;
  info->create = &CreateBoxed<T>;
  info->applyDefaults = std::move(applyDefaults);
  const ClassInfo& out = SaveTypes::Add(std::move(info));
  ClassSlot<T>::info = &out;
  // Comes after T is added, because registering either collection looks up ClassOf<T> and would
  // throw for an unknown element.
  if (withCollections) {
    ClassOf<std::vector<T>>();
    ClassOf<Array<T>>();
  }
  return out;
}

template <class T>
const ClassInfo& RegisterRecord(std::string name, std::string library, bool valueType, bool withCollections = true) {
  SaveFieldList<T> list;
  T::DeclareSaveFields(list);
  // One layout for each T, static because RecordOps and the defaults lambda use it for the rest of
  // the run.
  static RecordLayout layout;
  layout.fields = std::move(list.Fields());
  layout.providers = std::move(list.Providers());
  // Copied here, since name is moved away in the call below.
  layout.className = name;
  for (auto& f : layout.fields) layout.names.push_back(f.name);
  RecordOps<T>::layout = &layout;
  return AddClass<T, RecordOps<T>>(std::move(name), std::move(library), ClassKind::Record, valueType,
                                   [](void* self) { layout.ApplyDefaults(self); }, withCollections);
}

}  // namespace corvane::Saving::Runtime

// The extra level lets __COUNTER__ expand before the tokens are pasted, giving names such as
// saving_registered_0. Pasting directly would give every registration in a source file the same
// variable name.
#define SAVING_CONCAT_INNER(a, b) a##b
#define SAVING_CONCAT(a, b) SAVING_CONCAT_INNER(a, b)
// A reference-type record class: written once and referred to.
#define SAVING_REGISTER_CLASS(Type, Name, Library)                             \
  static const bool SAVING_CONCAT(saving_registered_, __COUNTER__) =          \
      (::corvane::Saving::Runtime::RegisterRecord<Type>(Name, Library, false), true)
// A reference-type record class alone: its list and array forms stay off the allow-list.
#define SAVING_REGISTER_CLASS_ONLY(Type, Name, Library)                        \
  static const bool SAVING_CONCAT(saving_registered_, __COUNTER__) =          \
      (::corvane::Saving::Runtime::RegisterRecord<Type>(Name, Library, false, false), true)
// A value-type record: written in place wherever it is stored.
#define SAVING_REGISTER_STRUCT(Type, Name, Library)                            \
  static const bool SAVING_CONCAT(saving_registered_, __COUNTER__) =          \
      (::corvane::Saving::Runtime::RegisterRecord<Type>(Name, Library, true), true)
