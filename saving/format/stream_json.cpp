#include "saving/format/stream_json.h"

#include <fmt/format.h>

#include <algorithm>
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

void AppendUtf8(std::uint32_t c, std::string& s) {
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
}

// A Char: its UTF-8 form, or "\uD800" for a lone surrogate (no UTF-8 form).
std::string CharText(std::uint32_t c) {
  if (c >= 0xD800 && c <= 0xDFFF) return fmt::format("\\u{:04X}", c);
  std::string s;
  AppendUtf8(c, s);
  return s;
}

nlohmann::json Number(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  return d;
}

nlohmann::json PrimitiveJson(const Stream& s, const Primitive& p) {
  switch (p.type) {
    case PrimitiveType::Boolean: return p.AsBool();
    case PrimitiveType::Char: return CharText(static_cast<std::uint32_t>(p.bits));
    case PrimitiveType::Decimal: return PrintableText(s.DecimalText(p));
    case PrimitiveType::Single: return Number(p.AsSingle());
    case PrimitiveType::Double: return Number(p.AsDouble());
    case PrimitiveType::Byte:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64: return p.AsUInt64();
    default: return p.AsInt64();
  }
}

std::string ShortLibrary(std::string_view name) { return std::string(name.substr(0, name.find(','))); }

}  // namespace

std::string ShortTypeName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  std::size_t i = 0;
  while (i < name.size()) {
    std::size_t at = name.find(", Version=", i);
    if (at == std::string_view::npos) break;
    out.append(name.substr(i, at - i));
    std::size_t end = name.find(']', at);
    i = end == std::string_view::npos ? name.size() : end;
  }
  out.append(name.substr(std::min(i, name.size())));
  return out;
}

namespace {

class Printer {
 public:
  Printer(const Stream& s, const JsonOptions& options) : _s(s), _o(options) {}

  std::string TypeText(std::string_view name) const { return PrintableText(_o.raw ? std::string(name) : ShortTypeName(name)); }
  std::string LibraryText(std::string_view name) const { return PrintableText(_o.raw ? std::string(name) : ShortLibrary(name)); }

  nlohmann::json Object(const ObjectRecord& o, int depth) {
    if (o.kind == ObjectRecord::Kind::String) return PrintableText(o.text);
    if (o.id != 0 && !_shown.insert(o.id).second) return {{"$ref", o.id}};
    if (depth > MAX_JSON_DEPTH) return {{"$ref", o.id}};
    nlohmann::json j = nlohmann::json::object();
    j["$id"] = o.id;
    if (o.kind == ObjectRecord::Kind::Class) {
      const ClassMeta& m = _s.classes[o.meta];
      j["$class"] = TypeText(m.name);
      if (!m.IsSystem())
        if (const Library* lib = _s.FindLibrary(m.libraryId)) j["$library"] = LibraryText(lib->name);
      nlohmann::json members = nlohmann::json::object();
      for (std::size_t i = 0; i < m.memberNames.size() && i < o.slots.size(); ++i) {
        const Nrbf::Slot& s = o.slots[i];
        members[PrintableText(m.memberNames[i])] = Slot(s, depth);
        if (const std::string* name = KnownName(s)) j["$name"] = *name;
      }
      j["members"] = std::move(members);
    } else {
      j["$array"] = TypeText(RecordTypeText(_s, o));
      if (o.lengths.size() > 1) j["lengths"] = o.lengths;
      nlohmann::json items = nlohmann::json::array();
      for (const auto& s : o.slots) items.push_back(Slot(s, depth));
      j["items"] = std::move(items);
    }
    return j;
  }

  // The name the options give to the text a string member holds (a GUID), if any.
  const std::string* KnownName(const Nrbf::Slot& s) const {
    if (!_o.names || (s.kind != Slot::Kind::Object && s.kind != Slot::Kind::Reference)) return nullptr;
    const ObjectRecord* r = s.kind == Slot::Kind::Object ? &_s.objects[s.object] : _s.Find(s.id);
    if (!r || r->kind != ObjectRecord::Kind::String) return nullptr;
    auto it = _o.names->find(r->text);
    return it == _o.names->end() ? nullptr : &it->second;
  }

  nlohmann::json Slot(const Nrbf::Slot& s, int depth) {
    switch (s.kind) {
      case Slot::Kind::Null: return nullptr;
      // One record standing for many nulls is shown as one entry, whatever the count.
      case Slot::Kind::NullRun: return {{"$nulls", s.count}};
      case Slot::Kind::Primitive:
        if (!s.typed) return PrimitiveJson(_s, s.value);
        return {{"$type", std::string(PrimitiveTypeName(s.value.type))}, {"value", PrimitiveJson(_s, s.value)}};
      case Slot::Kind::Reference:
        if (const ObjectRecord* o = _s.Find(s.id)) return Object(*o, depth + 1);
        return {{"$ref", s.id}};
      case Slot::Kind::Object: return Object(_s.objects[s.object], depth + 1);
    }
    return nullptr;
  }

  const Stream& _s;
  const JsonOptions& _o;
  std::unordered_set<std::int32_t> _shown;
};

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<std::uint8_t>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    bool valid = length > 0 && i + length <= text.size();
    std::uint32_t c = length == 1 ? lead : lead & (0xFFu >> (length + 1));
    for (std::size_t k = 1; valid && k < length; ++k) {
      auto b = static_cast<std::uint8_t>(text[i + k]);
      valid = (b & 0xC0) == 0x80;
      c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either.
    static constexpr std::uint32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (valid && (c < SMALLEST[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) valid = false;
    if (!valid) {
      out += fmt::format("\\x{:02X}", lead);
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

std::string RecordTypeText(const Stream& stream, const ObjectRecord& record) {
  switch (record.kind) {
    case ObjectRecord::Kind::String: return "System.String";
    case ObjectRecord::Kind::Class: return stream.classes[record.meta].name;
    case ObjectRecord::Kind::Array: {
      // Appended in place: GCC 12 at -O3 warns falsely about the temporaries of "[" + ... + "]".
      std::string text = ElementTypeText(record.elementType);
      text += '[';
      text.append(record.lengths.size() > 1 ? record.lengths.size() - 1 : 0, ',');
      text += ']';
      return text;
    }
  }
  return "?";
}

nlohmann::json StreamToJson(const Stream& stream, const JsonOptions& options) {
  Printer p(stream, options);
  nlohmann::json j = nlohmann::json::object();
  j["rootId"] = stream.rootId;
  nlohmann::json libs = nlohmann::json::object();
  for (const auto& l : stream.libraries) libs[std::to_string(l.id)] = p.LibraryText(l.name);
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
