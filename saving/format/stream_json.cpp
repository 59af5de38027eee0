/*
 * Turns a parsed record tree into JSON in two forms. StreamToJson runs a Printer, which keeps ids,
 * types and null runs; EntriesToJson runs a ValuePrinter, which flattens the tree to plain values.
 * In both, Slot and Object call each other, passing a depth that grows with each nested record and
 * bounds the recursion. Printer also remembers the ids it has expanded, so the root has to be
 * printed before the records left over are looked for.
 */
#include "saving/format/stream_json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace corvane::Saving::Runtime::Nrbf {
namespace {

// Both printers compare with >, so a record at depth 256 is still expanded and one at 257 becomes
// a reference.
constexpr int MAX_JSON_DEPTH = 256;

// Gives the element's type without the brackets of the array that holds it. Elements that are
// themselves Int32 arrays give "System.Int32[]", and RecordTypeText adds its own pair to make
// "System.Int32[][]".
std::string ElementTypeText(const MemberType& t) {
  switch (t.binaryType) {
    case BinaryType::Primitive: return "System." + std::string(PrimitiveTypeName(t.primitive));
    case BinaryType::String: return "System.String";
    case BinaryType::Object: return "System.Object";
    case BinaryType::SystemClass:
    case BinaryType::Class: return std::string(t.className);
    case BinaryType::ObjectArray: return "System.Object[]";
    case BinaryType::StringArray: return "System.String[]";
    case BinaryType::PrimitiveArray: return "System." + std::string(PrimitiveTypeName(t.primitive)) + "[]";
  }
  return "?";
}

// Covers one to three byte forms, so c must be at most 0xFFFF, which any Char is. For 0xE9 the
// two-byte branch appends 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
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
  // The text holds a real backslash, which a JSON dump doubles; it is not a JSON escape.
  if (c >= 0xD800 && c <= 0xDFFF) return fmt::format("\\u{:04X}", c);
  std::string s;
  AppendUtf8(c, s);
  return s;
}

// JSON has no form for NaN or the infinities and the library would dump them as null, so they
// become strings.
nlohmann::json Number(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  return d;
}

// Unsigned kinds go through AsUInt64 so that a UInt64 above the signed maximum does not turn
// negative. DateTime and TimeSpan reach the default and show as their stored 64-bit number.
nlohmann::json PrimitiveJson(const Stream& s, const Primitive& p) {
  switch (p.type) {
    case PrimitiveType::Boolean: return p.AsBool();
    case PrimitiveType::Char: return CharText(static_cast<std::uint32_t>(p.bits));
    case PrimitiveType::Decimal: return PrintableText(s.DecimalText(p));
    // The float widens to double, so a stored 0.1f shows as 0.10000000149011612.
    case PrimitiveType::Single: return Number(p.AsSingle());
    case PrimitiveType::Double: return Number(p.AsDouble());
    case PrimitiveType::Byte:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64: return p.AsUInt64();
    default: return p.AsInt64();
  }
}

// A name without a comma is kept whole, since find then gives npos and substr takes everything.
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
    // Everything from ", Version=" up to the next ']' is dropped, and copying resumes at the
    // bracket itself, so the nesting stays balanced. Without a bracket the rest of the name goes.
    std::size_t end = name.find(']', at);
    i = end == std::string_view::npos ? name.size() : end;
  }
  out.append(name.substr(std::min(i, name.size())));
  return out;
}

namespace {

// Prints one stream. It keeps references to the stream and the options, so both must outlive it,
// and a second walk with the same Printer sees the ids the first one expanded.
class Printer {
 public:
  Printer(const Stream& s, const JsonOptions& options) : _s(s), _o(options) {}

  std::string TypeText(std::string_view name) const { return PrintableText(_o.raw ? std::string(name) : ShortTypeName(name)); }
  std::string LibraryText(std::string_view name) const { return PrintableText(_o.raw ? std::string(name) : ShortLibrary(name)); }

  nlohmann::json Object(const ObjectRecord& o, int depth) {
    // Strings return before the id check, so a shared string is written out at each appearance and
    // its id is never marked as shown.
    if (o.kind == ObjectRecord::Kind::String) return PrintableText(o.text);
    // The id is marked before the members are printed, so a record that leads back to itself ends
    // in a "$ref". Records with id 0 cannot be told apart by id and are not marked.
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
      // Stops at the shorter of the two lists, so a record with fewer slots than its layout has
      // names shows just the members it holds.
      for (std::size_t i = 0; i < m.memberNames.size() && i < o.slots.size(); ++i) {
        const Nrbf::Slot& s = o.slots[i];
        // nlohmann::json sorts its keys, so members come out by name and not in stored order.
        members[PrintableText(m.memberNames[i])] = Slot(s, depth);
        // When several members hold known texts, the last one in stored order gives "$name".
        if (const std::string* name = KnownName(s)) j["$name"] = *name;
      }
      j["members"] = std::move(members);
    } else {
      j["$array"] = TypeText(RecordTypeText(_s, o));
      // Items form one flat list, so an array of several dimensions needs its lengths to be read.
      // For one dimension they are left out, and a null run can make the items fewer than the
      // length.
      if (o.lengths.size() > 1) j["lengths"] = std::vector<std::int32_t>(o.lengths.begin(), o.lengths.end());
      nlohmann::json items = nlohmann::json::array();
      for (const auto& s : o.slots) items.push_back(Slot(s, depth));
      j["items"] = std::move(items);
    }
    return j;
  }

  // The name the options give to the text a string member holds (a GUID), if any.
  const std::string* KnownName(const Nrbf::Slot& s) const {
    if (!_o.names || (s.kind != Slot::Kind::Object && s.kind != Slot::Kind::Reference)) return nullptr;
    // A record written in place is found by its index, a referenced one by its id, which may have
    // no object.
    const ObjectRecord* r = s.kind == Slot::Kind::Object ? &_s.objects[s.object] : _s.Find(s.id);
    if (!r || r->kind != ObjectRecord::Kind::String) return nullptr;
    auto it = _o.names->find(std::string(r->text));
    return it == _o.names->end() ? nullptr : &it->second;
  }

  nlohmann::json Slot(const Nrbf::Slot& s, int depth) {
    switch (s.kind) {
      case Slot::Kind::Null: return nullptr;
      // One record standing for many nulls is shown as one entry, whatever the count.
      case Slot::Kind::NullRun: return {{"$nulls", s.count}};
      case Slot::Kind::Primitive:
        if (!s.typed) return PrimitiveJson(_s, s.value);
        // A typed slot carries its own primitive type, which the layout around it does not tell,
        // so the type is shown beside the value.
        return {{"$type", std::string(PrimitiveTypeName(s.value.type))}, {"value", PrimitiveJson(_s, s.value)}};
      case Slot::Kind::Reference:
        // The first reference reached expands the record here, wherever it stands in the stream;
        // later ones get "$ref" from Object.
        if (const ObjectRecord* o = _s.Find(s.id)) return Object(*o, depth + 1);
        return {{"$ref", s.id}};
      case Slot::Kind::Object: return Object(_s.objects[s.object], depth + 1);
    }
    return nullptr;
  }

  const Stream& _s;
  const JsonOptions& _o;
  // Ids met so far by Object, other than those of strings. StreamToJson reads it to find the
  // records the root did not reach.
  std::unordered_set<std::int32_t> _shown;
};

// The values view of EntriesToJson. An object deeper than the nesting limit shows as a
// reference, so a cycle ends.
class ValuePrinter {
 public:
  explicit ValuePrinter(const Stream& s) : _s(s) {}

  nlohmann::ordered_json Slot(const Nrbf::Slot& s, int depth) {
    switch (s.kind) {
      case Slot::Kind::Null:
      // Gives a single null even for a run; the array loop in Object repeats the call once per
      // element covered.
      case Slot::Kind::NullRun: return nullptr;
      case Slot::Kind::Primitive: return nlohmann::ordered_json(PrimitiveJson(_s, s.value));
      case Slot::Kind::Reference:
        if (const ObjectRecord* o = _s.Find(s.id)) return Object(*o, depth + 1);
        return {{"$ref", s.id}};
      case Slot::Kind::Object: return Object(_s.objects[s.object], depth + 1);
    }
    return nullptr;
  }

  // Keeps no set of shown ids: a record referenced twice is written out twice.
  nlohmann::ordered_json Object(const ObjectRecord& o, int depth) {
    if (o.kind == ObjectRecord::Kind::String) return std::string(o.text);
    if (depth > MAX_JSON_DEPTH) return {{"$ref", o.id}};
    if (o.kind == ObjectRecord::Kind::Array) {
      nlohmann::ordered_json items = nlohmann::ordered_json::array();
      for (const auto& s : o.slots)
        for (std::int64_t k = 0; k < s.Width(); ++k) items.push_back(Slot(s, depth));
      return items;
    }
    const ClassMeta& m = _s.classes[o.meta];
    // Only the start of the name is compared, because the generic arguments that follow vary.
    // Dictionaries must also have string keys, since these become the keys of a JSON object.
    if (m.IsSystem() && m.name.rfind("System.Collections.Generic.List`1[", 0) == 0) return List(o, m, depth);
    if (m.IsSystem() && m.name.rfind("System.Collections.Generic.Dictionary`2[[System.String,", 0) == 0)
      return Dictionary(o, m, depth);
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["$class"] = m.name;
    for (std::size_t i = 0; i < m.memberNames.size() && i < o.slots.size(); ++i) j[m.memberNames[i]] = Slot(o.slots[i], depth);
    return j;
  }

 private:
  // Finds the first slot whose member has this name, or null. The pointer leads into the record's
  // own slots.
  const Nrbf::Slot* Member(const ObjectRecord& o, const ClassMeta& m, const char* name) const {
    for (std::size_t i = 0; i < m.memberNames.size() && i < o.slots.size(); ++i)
      if (m.memberNames[i] == name) return &o.slots[i];
    return nullptr;
  }
  nlohmann::ordered_json List(const ObjectRecord& o, const ClassMeta& m, int depth) {
    const Nrbf::Slot* items = Member(o, m, "_items");
    const Nrbf::Slot* size = Member(o, m, "_size");
    // The "_items" array may be longer than the list, so only the first "_size" entries count:
    // four slots with a size of 3 give three items. A value that is no array, such as null, is
    // returned as it is.
    nlohmann::ordered_json all = items ? Slot(*items, depth) : nlohmann::ordered_json::array();
    if (!all.is_array()) return all;
    // A missing size counts as 0 and gives an empty list; the loop below also stops at the array's
    // end if the size is larger.
    std::int64_t n = size && size->kind == Slot::Kind::Primitive ? size->value.AsInt64() : 0;
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (std::int64_t i = 0; i < n && i < static_cast<std::int64_t>(all.size()); ++i) out.push_back(all[static_cast<std::size_t>(i)]);
    return out;
  }
  nlohmann::ordered_json Dictionary(const ObjectRecord& o, const ClassMeta& m, int depth) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    const Nrbf::Slot* pairs = Member(o, m, "KeyValuePairs");
    const ObjectRecord* array = pairs && pairs->kind == Slot::Kind::Reference ? _s.Find(pairs->id) : nullptr;
    // Without a "KeyValuePairs" member that refers to an array, the result is an empty object.
    if (!array || array->kind != ObjectRecord::Kind::Array) return out;
    for (const auto& s : array->slots) {
      if (s.kind != Slot::Kind::Object && s.kind != Slot::Kind::Reference) continue;
      const ObjectRecord* pair = s.kind == Slot::Kind::Object ? &_s.objects[s.object] : _s.Find(s.id);
      if (!pair || pair->kind != ObjectRecord::Kind::Class) continue;
      const ClassMeta& pm = _s.classes[pair->meta];
      const Nrbf::Slot* key = Member(*pair, pm, "key");
      const Nrbf::Slot* value = Member(*pair, pm, "value");
      if (!key || !value) continue;
      nlohmann::ordered_json k = Slot(*key, depth);
      // A key that is not a string is used as its JSON text, so a null key becomes "null". A
      // repeated key keeps its first place but takes the last value.
      out[k.is_string() ? k.get<std::string>() : k.dump()] = Slot(*value, depth + 1);
    }
    return out;
  }

  const Stream& _s;
};

}  // namespace

nlohmann::ordered_json EntriesToJson(const Stream& stream) {
  const ObjectRecord* root = stream.Find(stream.rootId);
  if (!root || root->kind != ObjectRecord::Kind::Array ||
      root->elementType.className != "corvane.Saving.Runtime.AdaptableSave+Entry")
    return nullptr;
  ValuePrinter p(stream);
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& s : root->slots) {
    if (s.kind != Slot::Kind::Object && s.kind != Slot::Kind::Reference) continue;
    nlohmann::ordered_json entry = p.Slot(s, 0);
    // Null slots were passed over above; entries without a string key are dropped here, as they
    // could not name a field of the result.
    if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) continue;
    out[entry["key"].get<std::string>()] = entry.contains("value") ? entry["value"] : nlohmann::ordered_json(nullptr);
  }
  return out;
}

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<std::uint8_t>(text[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    bool valid = length > 0 && i + length <= text.size();
    // The mask keeps the payload bits of the lead: 0xFF >> 3 = 0x1F for two bytes, 0x0F for three,
    // 0x07 for four.
    std::uint32_t c = length == 1 ? lead : lead & (0xFFu >> (length + 1));
    for (std::size_t k = 1; valid && k < length; ++k) {
      auto b = static_cast<std::uint8_t>(text[i + k]);
      valid = (b & 0xC0) == 0x80;
      c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either.
    static constexpr std::uint32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    // Example: C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it is refused. The
    // table is indexed only when valid holds, hence with 1 to 4.
    if (valid && (c < SMALLEST[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) valid = false;
    if (!valid) {
      // Only the lead is escaped and the scan goes on at the next byte, so good text after a
      // broken lead survives: E2 41 gives "\xE2A".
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
      // One comma fewer than there are dimensions: three lengths give "[,,]", one gives "[]".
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
    // Asked anew for each record, because printing one may expand a later one. Strings and records
    // with id 0 are left out, as neither is ever marked as shown.
    if (o.id != 0 && !p._shown.count(o.id) && o.kind != ObjectRecord::Kind::String) others.push_back(p.Object(o, 0));
  }
  if (!others.empty()) j["unreferenced"] = std::move(others);
  return j;
}

}  // namespace corvane::Saving::Runtime::Nrbf
