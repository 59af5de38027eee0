// The JSON form of a record tree, for inspecting save files: the root object with every
// object inlined at its first appearance (later appearances, and objects past a nesting
// limit, as {"$ref": id}). Classes show their name, library and members; arrays their type
// and items (a run of nulls as one {"$nulls": count}); boxed primitives in object slots their
// type. Built from the tree alone, so any well-formed stream can be shown. Every text is
// valid UTF-8: bytes that are not are shown as \xHH, a lone surrogate Char as \uD800.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

#include "saving/format/record_tree.h"

namespace corvane::Saving::Runtime::Nrbf {

struct JsonOptions {
  // Library names in full ("..., Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"),
  // also inside type names; otherwise only the library's own name.
  bool raw = false;
  // Names of known texts (GUIDs of data models and members): a class record with a string
  // member holding one of them is shown with "$name".
  const std::unordered_map<std::string, std::string>* names = nullptr;
};

nlohmann::json StreamToJson(const Stream& stream, const JsonOptions& options = {});
// A type name without the version, culture and key of the libraries its generic arguments
// name ("List`1[[System.String, mscorlib]]").
std::string ShortTypeName(std::string_view name);
// The text with every byte that is not part of valid UTF-8 written as \xHH.
std::string PrintableText(std::string_view text);
// The values of a key-value save (a root array of AdaptableSave+Entry) as plain JSON, an object
// from each key to its value in stored order, or null for any other root. Values show as themselves: strings,
// primitives, arrays as lists, the standard generic list as its items, a standard string-keyed
// dictionary as an object from key to value, any other class as "$class" and its members.
// A level save thus reads as level keys, then each savable GUID with its record's fields.
nlohmann::ordered_json EntriesToJson(const Stream& stream);
// The stored type of a record: a class name, an array type ("System.Int32[]"), "System.String".
std::string RecordTypeText(const Stream& stream, const ObjectRecord& record);

}  // namespace corvane::Saving::Runtime::Nrbf
