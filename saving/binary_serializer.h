// The object serializer of the save files: a value graph to one binary object stream and
// back. Two layers: saving/format reads any well-formed stream into a neutral record tree
// (and writes such a tree), building nothing; saving/binder maps the tree onto the classes
// of an allow-list (primitives, strings, lists, arrays, registered records and surrogates)
// and refuses every other stored type name.
//
// Decisions: streams are laid out as the standard binary formatter lays them out (ids from
// one counter, referenced objects after their referrer, class layouts written once, value
// types in place), so files read both ways with a formatter that has classes of the same
// names. The engine's value types are stored as "engine.Vector3", "engine.Vector3Int",
// "engine.Quaternion" and "engine.Color" of the library "engine"; lists as the system's
// generic list, whose generic argument is matched without its library qualification.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "saving/binder/class_info.h"
#include "saving/binder/value.h"

namespace corvane::Saving::Runtime {

class BinarySerializer {
 public:
  void Serialize(const Value& root, std::vector<std::uint8_t>& out) const;
  std::vector<std::uint8_t> Serialize(const Value& root) const;
  // source names the stream in errors (the file path); a root of another class than
  // expected (when given) is refused.
  Value Deserialize(std::span<const std::uint8_t> bytes, std::string_view source, const ClassInfo* expected = nullptr) const;

  // Stored type names go through binder first (null: names are looked up as stored).
  void SetBinder(std::shared_ptr<const TypeNameBinder> binder) { _binder = std::move(binder); }
  const TypeNameBinder* Binder() const { return _binder.get(); }

 private:
  std::shared_ptr<const TypeNameBinder> _binder;
};

}  // namespace corvane::Saving::Runtime
