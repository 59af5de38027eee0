/*
 * Keeps one process-wide registry of save classes, indexed by canonical stored name and by C++
 * type. SaveTypes::Add fills it, from the registration macros at startup and from ClassOf on first
 * use of a built-in or collection type. Names read from a stream are reduced to canonical form
 * before the lookup, so they meet the same key that Add stored. The rest applies adapted defaults
 * to records and implements the parts of Value that need class names.
 */
#include "saving/binder/class_info.h"

#include <fmt/format.h>

#include <map>
#include <unordered_map>

#include "saving/binder/codec.h"

namespace corvane::Saving::Runtime {
namespace {

// The maps point at objects held by owned. Each ClassInfo is allocated separately, so growth of
// the vector leaves the pointers kept in ClassSlot and element valid.
struct Registry {
  std::vector<std::unique_ptr<ClassInfo>> owned;
  std::unordered_map<std::string, const ClassInfo*> byName;
  std::unordered_map<std::type_index, const ClassInfo*> byType;
};

Registry& Types() {
  // Built on first use, because the registration macros run in static initializers of other source
  // files, whose order against this one is not fixed.
  static Registry r;
  return r;
}

template <class... P>
void EnsureCollections() {
  (ClassOf<std::vector<P>>(), ...);
  (ClassOf<Array<P>>(), ...);
}

void EnsureBuiltins() {
  static bool done = false;
  if (done) return;
  done = true;
  // Registering a list or array looks up its element class first, so this also registers the
  // primitives, string and Value themselves.
  EnsureCollections<bool, std::uint8_t, std::int8_t, char16_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t,
                    std::int64_t, std::uint64_t, float, double, std::string, Value>();
}

// Parses one type name from s[i], appending its canonical form; depth counts the generic
// argument lists around it.
void Canonical(std::string_view s, std::size_t& i, std::string& out, int depth) {
  // Bounds the recursion, which the name itself drives. Sixteen enclosing argument lists pass; the
  // seventeenth throws.
  if (depth > MAX_TYPE_NAME_DEPTH)
    throw engine::ArgumentException(fmt::format("a type name nests generic arguments deeper than {} levels", MAX_TYPE_NAME_DEPTH));
  while (i < s.size()) {
    char c = s[i];
    if (c == ',' || c == ']') return;
    if (c == '[' && i + 1 < s.size() && s[i + 1] == '[') {
      // Generic arguments: [[name, library],[name, library]]
      out += '[';
      ++i;
      while (i < s.size() && s[i] == '[') {
        out += '[';
        ++i;
        Canonical(s, i, out, depth + 1);
        // The recursive call stopped at the argument's ',' or ']'. What follows up to its own ']'
        // is the library part and is dropped, with open counting brackets inside it:
        // "List`1[[System.String, lib]]" becomes "List`1[[System.String]]".
        int open = 0;
        while (i < s.size() && !(s[i] == ']' && open == 0)) {
          if (s[i] == '[') ++open;
          if (s[i] == ']') --open;
          ++i;
        }
        out += ']';
        if (i < s.size()) ++i;  // the argument's ']'
        if (i < s.size() && s[i] == ',') {
          out += ',';
          ++i;
        }
      }
      if (i < s.size() && s[i] == ']') {
        out += ']';
        ++i;
      }
      continue;
    }
    out += c;
    ++i;
  }
}

}  // namespace

std::string CanonicalTypeName(std::string_view name) {
  if (name.find('[') == std::string_view::npos) return std::string(name);
  std::string out;
  out.reserve(name.size());
  std::size_t i = 0;
  while (i < name.size()) {
    Canonical(name, i, out, 0);
    // Canonical also stops at a ',' or ']' outside argument lists, such as the end of
    // "System.Int32[]". Copying that character here keeps the loop moving.
    if (i < name.size()) out += name[i++];
  }
  return out;
}

std::string ShortTypeNameForMessage(std::string_view name) {
  constexpr std::size_t LIMIT = 160;
  if (name.size() <= LIMIT) return std::string(name);
  return fmt::format("{}... ({} characters)", name.substr(0, LIMIT), name.size());
}

std::string ClassInfo::AssemblyQualifiedName() const {
  return name + ", " + (library.empty() ? std::string(Nrbf::SYSTEM_LIBRARY) : library);
}

const ClassInfo& SaveTypes::Add(std::unique_ptr<ClassInfo> info) {
  Registry& r = Types();
  std::string key = CanonicalTypeName(info->name);
  // Both checks come before the first insertion, so a refused class leaves the registry unchanged.
  if (r.byName.count(key)) throw engine::ArgumentException("A save class named " + info->name + " is already registered.");
  if (r.byType.count(info->type)) throw engine::ArgumentException("The save class " + info->name + " is registered twice.");
  const ClassInfo* p = info.get();
  r.owned.push_back(std::move(info));
  r.byName.emplace(std::move(key), p);
  r.byType.emplace(p->type, p);
  return *p;
}

const ClassInfo* SaveTypes::FindName(std::string_view name) {
  // A stream may name a built-in list or array that no code has asked ClassOf for yet, so these
  // are registered before the search.
  EnsureBuiltins();
  Registry& r = Types();
  auto it = r.byName.find(CanonicalTypeName(name));
  return it == r.byName.end() ? nullptr : it->second;
}

const ClassInfo* SaveTypes::FindType(std::type_index type) {
  // Registers nothing itself: ClassOf calls this first and, on null, tries AutoRegister.
  Registry& r = Types();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

void FailUnregistered(const char* cppName) {
  throw engine::InvalidOperationException(std::string("The type ") + cppName + " is not registered for saving.");
}

const ClassInfo* RegisterBuiltin(std::type_index type) {
  struct Entry {
    std::type_index type;
    const char* name;
    Nrbf::PrimitiveType primitive;
  };
  using P = Nrbf::PrimitiveType;
  static const Entry TABLE[] = {
      {typeid(bool), "System.Boolean", P::Boolean},     {typeid(std::uint8_t), "System.Byte", P::Byte},
      {typeid(std::int8_t), "System.SByte", P::SByte},  {typeid(char16_t), "System.Char", P::Char},
      {typeid(std::int16_t), "System.Int16", P::Int16}, {typeid(std::uint16_t), "System.UInt16", P::UInt16},
      {typeid(std::int32_t), "System.Int32", P::Int32}, {typeid(std::uint32_t), "System.UInt32", P::UInt32},
      {typeid(std::int64_t), "System.Int64", P::Int64}, {typeid(std::uint64_t), "System.UInt64", P::UInt64},
      {typeid(float), "System.Single", P::Single},      {typeid(double), "System.Double", P::Double},
      {typeid(std::string), "System.String", P::None},  {typeid(Value), "System.Object", P::None},
  };
  for (const Entry& e : TABLE) {
    if (e.type != type) continue;
    auto info = std::make_unique<ClassInfo>();
    info->name = e.name;
    info->type = e.type;
    info->primitive = e.primitive;
    // The two entries without a primitive type are told apart by C++ type. Neither is a value
    // type, so null elements are accepted in arrays of them. The record functions stay null, as
    // the Codec specializations handle these types.
    info->kind = e.primitive != P::None ? ClassKind::Primitive
                 : e.type == typeid(std::string) ? ClassKind::String
                                                  : ClassKind::Object;
    info->valueType = info->kind == ClassKind::Primitive;
    return &SaveTypes::Add(std::move(info));
  }
  return nullptr;
}

int FindMember(const Nrbf::ClassMeta& meta, std::string_view name) {
  for (std::size_t i = 0; i < meta.memberNames.size(); ++i)
    if (meta.memberNames[i] == name) return static_cast<int>(i);
  return -1;
}

int RecordLayout::Find(std::string_view name) const {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

void RecordLayout::ApplyDefaults(void* self) const {
  for (auto& f : fields)
    if (f.adapted) f.adapted(self);
  // Providers run after the fixed values, in declaration order. A provider can therefore read
  // fields that already hold their adapted values, and it wins when its target also has a fixed
  // one.
  for (auto& p : providers) {
    int f = Find(p.target);
    if (f < 0) throw engine::InvalidOperationException("Adapted value provider of " + className + " names no stored field " + p.target + ".");
    fields[static_cast<std::size_t>(f)].assign(self, p.get(self));
  }
}

const std::shared_ptr<Object>& Value::ObjectPtr() const {
  // The function returns a reference, so a Value holding no object needs a lasting empty pointer
  // to refer to.
  static const std::shared_ptr<Object> NONE;
  auto* o = std::get_if<std::shared_ptr<Object>>(&_v);
  return o ? *o : NONE;
}

std::string Value::TypeName() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) return "null";
        else if constexpr (std::is_same_v<V, std::shared_ptr<Object>>) return v->Class().name;
        else return ClassOf<V>().name;
      },
      _v);
}

// Objects compare by pointer, so two separate records with equal fields are unequal.
bool Value::operator==(const Value& o) const { return _v == o._v; }

void Value::FailCast(const std::string& target) const {
  throw engine::InvalidCastException("Unable to cast object of type '" + TypeName() + "' to type '" + target + "'.");
}

const std::string& TypeNameOf(const ClassInfo& info) { return info.name; }
bool IsValueType(const ClassInfo& info) { return info.valueType; }

}  // namespace corvane::Saving::Runtime
