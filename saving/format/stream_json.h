// The JSON form of a record tree, for inspecting save files: the root object with every
// object inlined at its first appearance (later appearances, and objects past a nesting
// limit, as {"$ref": id}). Classes show their name, library and members; arrays their type
// and items; boxed primitives in object slots their type. Built from the tree alone, so any
// well-formed stream can be shown.
#pragma once

#include <nlohmann/json.hpp>

#include "saving/format/record_tree.h"

namespace corvane::Saving::Runtime::Nrbf {

nlohmann::json StreamToJson(const Stream& stream);
// The values of a key-value save (a root array of AdaptableSave+Entry) as plain JSON, an object
// from each key to its value in stored order, or null for any other root. Values show as themselves: strings,
// primitives, arrays as lists, the standard generic list as its items, a standard string-keyed
// dictionary as an object from key to value, any other class as "$class" and its members.
// A level save thus reads as level keys, then each savable GUID with its record's fields.
nlohmann::ordered_json EntriesToJson(const Stream& stream);
// The stored type of a record: a class name, an array type ("System.Int32[]"), "System.String".
std::string RecordTypeText(const Stream& stream, const ObjectRecord& record);

}  // namespace corvane::Saving::Runtime::Nrbf
