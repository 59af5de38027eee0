#include "saving/format/stream_json.h"

#include <cmath>
#include <unordered_set>

namespace corvane::Saving::Runtime::Nrbf {
namespace {

constexpr int MAX_JSON_DEPTH = 256;

std::string ElementTypeText(const MemberType& t) {
  switch (t.binaryType) {
    case BinaryType::Primitive: return "System." + std::string(PrimitiveTypeName(t.primitive));
    case BinaryType::String: return "System.String";
    case BinaryType::Object: return "System.Object";
    case BinaryType::SystemClass:
    case BinaryType::Class: return t.className;
    case BinaryType::ObjectArray: return "System.Object[]";
    case BinaryType::StringArray: return "System.String[]";
    case BinaryType::PrimitiveArray: return "System." + std::string(PrimitiveTypeName(t.primitive)) + "[]";
  }
  return "?";
}

std::string Utf8(std::uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

nlohmann::json Number(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  return d;
}

nlohmann::json PrimitiveJson(const Primitive& p) {
  switch (p.type) {
    case PrimitiveType::Boolean: return p.AsBool();
    case PrimitiveType::Char: return Utf8(static_cast<std::uint32_t>(p.bits));
    case PrimitiveType::Decimal: return p.text;
    case PrimitiveType::Single: return Number(p.AsSingle());
    case PrimitiveType::Double: return Number(p.AsDouble());
    case PrimitiveType::Byte:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64: return p.AsUInt64();
    default: return p.AsInt64();
  }
}

class Printer {
 public:
  explicit Printer(const Stream& s) : _s(s) {}

  nlohmann::json Object(const ObjectRecord& o, int depth) {
    if (o.kind == ObjectRecord::Kind::String) return o.text;
    if (o.id != 0 && !_shown.insert(o.id).second) return {{"$ref", o.id}};
    if (depth > MAX_JSON_DEPTH) return {{"$ref", o.id}};
    nlohmann::json j = nlohmann::json::object();
    j["$id"] = o.id;
    if (o.kind == ObjectRecord::Kind::Class) {
      const ClassMeta& m = _s.classes[o.meta];
      j["$class"] = m.name;
      if (!m.IsSystem())
        if (const Library* lib = _s.FindLibrary(m.libraryId)) j["$library"] = lib->name;
      nlohmann::json members = nlohmann::json::object();
      for (std::size_t i = 0; i < m.memberNames.size() && i < o.slots.size(); ++i)
        members[m.memberNames[i]] = Slot(o.slots[i], depth);
      j["members"] = std::move(members);
    } else {
      j["$array"] = RecordTypeText(_s, o);
      if (o.lengths.size() > 1) j["lengths"] = o.lengths;
      nlohmann::json items = nlohmann::json::array();
      for (const auto& s : o.slots) {
        if (s.kind == Slot::Kind::NullRun) {
          for (std::int32_t k = 0; k < s.count; ++k) items.push_back(nullptr);
        } else {
          items.push_back(Slot(s, depth));
        }
      }
      j["items"] = std::move(items);
    }
    return j;
  }

  nlohmann::json Slot(const Nrbf::Slot& s, int depth) {
    switch (s.kind) {
      case Slot::Kind::Null:
      case Slot::Kind::NullRun: return nullptr;
      case Slot::Kind::Primitive:
        if (!s.typed) return PrimitiveJson(s.value);
        return {{"$type", std::string(PrimitiveTypeName(s.value.type))}, {"value", PrimitiveJson(s.value)}};
      case Slot::Kind::Reference:
        if (const ObjectRecord* o = _s.Find(s.id)) return Object(*o, depth + 1);
        return {{"$ref", s.id}};
      case Slot::Kind::Object: return Object(_s.objects[s.object], depth + 1);
    }
    return nullptr;
  }

  const Stream& _s;
  std::unordered_set<std::int32_t> _shown;
};

}  // namespace

std::string RecordTypeText(const Stream& stream, const ObjectRecord& record) {
  switch (record.kind) {
    case ObjectRecord::Kind::String: return "System.String";
    case ObjectRecord::Kind::Class: return stream.classes[record.meta].name;
    case ObjectRecord::Kind::Array: {
      // "[]", "[,]", ... built in place: GCC 12 at -O3 misreads the operator+ form as an
      // overlapping copy (-Wrestrict).
      std::string text = ElementTypeText(record.elementType) + '[';
      if (record.lengths.size() > 1) text.append(record.lengths.size() - 1, ',');
      return text += ']';
    }
  }
  return "?";
}

nlohmann::json StreamToJson(const Stream& stream) {
  Printer p(stream);
  nlohmann::json j = nlohmann::json::object();
  j["rootId"] = stream.rootId;
  nlohmann::json libs = nlohmann::json::object();
  for (const auto& l : stream.libraries) libs[std::to_string(l.id)] = l.name;
  j["libraries"] = std::move(libs);
  const ObjectRecord* root = stream.Find(stream.rootId);
  j["root"] = root ? p.Object(*root, 0) : nlohmann::json(nullptr);
  nlohmann::json others = nlohmann::json::array();
  for (std::uint32_t index : stream.topLevel) {
    const ObjectRecord& o = stream.objects[index];
    if (o.id != 0 && !p._shown.count(o.id) && o.kind != ObjectRecord::Kind::String) others.push_back(p.Object(o, 0));
  }
  if (!others.empty()) j["unreferenced"] = std::move(others);
  return j;
}

}  // namespace corvane::Saving::Runtime::Nrbf
