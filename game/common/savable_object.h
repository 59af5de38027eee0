// The contract of a level's saved scene objects (stockpiles, makers, start packs, cash piles,
// purchasable content, tutorial steps). The level save controller asks each for a record when
// the save system is about to write, and gives each its record (or none) when the level starts.
#pragma once

#include <string>

#include "core/common/guid_field.h"
#include "engine/object.h"
#include "saving/binder/value.h"

namespace Game::Scripts::Runtime::Saving {

class ISavableObject {
 public:
  virtual ~ISavableObject() = default;
  // A boxed record of a class deriving from AdaptableClass.
  virtual corvane::Saving::Runtime::Value ExtractSave() = 0;
  // Restores from a record; false when the record is not one this object reads.
  [[nodiscard]] virtual bool TryLoad(const corvane::Saving::Runtime::Value& saveData) = 0;
  virtual void LoadDefault() = 0;
  virtual std::string GetGUID() const = 0;
};

// Authoring-time identity check of savable objects: FixGuid() gives the object a fresh GUID.
class IGuidValidator {
 public:
  virtual ~IGuidValidator() = default;
  virtual engine::Object* ReferenceGuidValidation() = 0;
  virtual std::string GetGUID() const = 0;
  virtual void FixGuid() = 0;
};

struct GuidFixHelper {
  // Clears guidField (GUID, user-defined id and its flag) and validates it again, which gives
  // it a fresh GUID; reference is the object that owns the field.
  static void FixGuid(engine::Object* reference, corvane::Common::Runtime::GUIDField& guidField);
};

}  // namespace Game::Scripts::Runtime::Saving
