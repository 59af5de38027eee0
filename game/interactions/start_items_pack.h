// A start pack (the milk crate): its container is filled once with count items when the level
// first starts; once saved it counts as handed out and never fills again. The items themselves
// are saved by the pack's stockpile, which the level restores before the pack.
#pragma once

#include <cstdint>

#include "core/common/guid_field.h"
#include "game/common/savable_object.h"
#include "game/interactions/creatable_items_container.h"

namespace Game::Scripts::Runtime::Interactions {

class StartItemsPack : public CreatableItemsContainer, public Saving::ISavableObject, public Saving::IGuidValidator {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    CreatableItemsContainer::DeclareFields(f);
    f.Add("_guid", &StartItemsPack::_guid).Add("count", &StartItemsPack::count);
  }
  std::string_view TypeName() const override { return "StartItemsPack"; }

  // count spawns, stopping silently once the stockpile is full.
  void GetPack();

  // ISavableObject: always a StartItemsPackSave that says it was received.
  corvane::Saving::Runtime::Value ExtractSave() override;
  [[nodiscard]] bool TryLoad(const corvane::Saving::Runtime::Value& saveData) override;
  void LoadDefault() override { GetPack(); }
  std::string GetGUID() const override { return _guid.Value(); }

  // IGuidValidator.
  engine::Object* ReferenceGuidValidation() override { return this; }
  void FixGuid() override { Saving::GuidFixHelper::FixGuid(this, _guid); }

  std::int32_t count = 10;

 private:
  corvane::Common::Runtime::GUIDField _guid;
};

}  // namespace Game::Scripts::Runtime::Interactions
