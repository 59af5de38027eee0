// The identity of a saveable: a readable chosen id or a generated GUID, by its type.
#pragma once

#include <string>

#include "engine/fields.h"

namespace corvane::Saving::Runtime {

class SaveID {
 public:
  enum class IDType { GUID = 0, SaveID = 1 };

  // Type SaveID, a fresh GUID, no chosen id.
  SaveID();
  // Type SaveID with the given chosen id and no GUID.
  explicit SaveID(std::string value);
  SaveID(const SaveID& other) = default;
  SaveID& operator=(const SaveID& other) = default;

  static std::string NewGUID();
  void GenerateGUID() { _GUID = NewGUID(); }
  // Authoring-time check; nothing at run time.
  static void Validate(const SaveID& id, const void* owner) {
    (void)id;
    (void)owner;
  }

  std::string ToString() const { return idType == IDType::GUID ? _GUID : _saveID; }
  operator std::string() const { return ToString(); }

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("idType", &SaveID::idType).Add("_saveID", &SaveID::_saveID).Add("_GUID", &SaveID::_GUID);
  }

  IDType idType = IDType::SaveID;

 private:
  std::string _saveID;
  std::string _GUID;
};

}  // namespace corvane::Saving::Runtime
