// GUIDField: the identity of data models, members, saveables and scene handles. A generated
// GUID text (36 lower-case hex characters with hyphens) or, when switched on, a hand-written
// id. Its hash is the 32-bit text hash StringToHash, which data models store and compare, so
// the function is reproduced bit for bit: texts are UTF-8 here and are hashed as the UTF-16
// code units they decode to (malformed UTF-8 bytes count as U+FFFD), without allocating.
//
// JSON: either a plain string (the generated GUID) or an object
// {"guid": text, "userDefinedId": text, "usingUserDefinedId": bool}; missing texts are
// filled as Validate() does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/fields.h"

namespace corvane::Common::Runtime {

class GUIDField {
 public:
  static constexpr const char* NO_ID = "NO_ID";

  // Empty texts; use Default() for a fresh identity.
  GUIDField() = default;
  GUIDField(std::string guid, std::string userDefinedId, bool usingUserDefinedId)
      : _guid(std::move(guid)), _userDefinedId(std::move(userDefinedId)), _usingUserDefinedId(usingUserDefinedId) {}

  // A fresh GUID, user-defined id "NO_ID" not in use.
  static GUIDField Default();
  // A fresh GUID text in the 8-4-4-4-12 lower-case form, from the engine's identity stream
  // (engine/random.h), so a seeded run makes the same ones.
  static std::string NewGUID();

  void SetUserDefinedID(std::string value);
  // An empty user-defined id becomes "NO_ID"; an empty GUID gets a fresh one.
  void Validate();

  // The identity text: the user-defined id when in use, else the GUID.
  const std::string& Value() const { return _usingUserDefinedId ? _userDefinedId : _guid; }
  operator const std::string&() const { return Value(); }
  std::string ToString() const { return Value(); }
  std::int32_t GetHashCode() const { return StringToHash(Value()); }

  const std::string& Guid() const { return _guid; }
  const std::string& UserDefinedId() const { return _userDefinedId; }
  bool UsingUserDefinedId() const { return _usingUserDefinedId; }

  static std::int32_t StringToHash(std::string_view utf8);

  bool operator==(const GUIDField&) const = default;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("guid", &GUIDField::_guid)
        .Add("userDefinedId", &GUIDField::_userDefinedId)
        .Add("usingUserDefinedId", &GUIDField::_usingUserDefinedId);
  }

 private:
  std::string _guid;
  std::string _userDefinedId;
  bool _usingUserDefinedId = false;
};

}  // namespace corvane::Common::Runtime

template <>
struct engine::FieldTraits<corvane::Common::Runtime::GUIDField> {
  using GUIDField = corvane::Common::Runtime::GUIDField;
  static void Load(GUIDField& v, const Json& j, LoadContext& ctx);
  static void Copy(GUIDField& dst, const GUIDField& src, CopyContext&) { dst = src; }
  static Json Show(const GUIDField& v);
};
