// A capacity upgrade: opening raises the player's carrying capacity by one level. Loading does
// nothing, since the level is kept in the upgrades data model.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "game/common/character.h"
#include "game/common/openable_content.h"
#include "mvvm/component_reference.h"

namespace Game::Scripts::Runtime::Interactions::Openable {

class OpenableUpgradeCapacityReceiver : public engine::Component, public IOpenableContentReceiver {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_character", &OpenableUpgradeCapacityReceiver::_character);
  }

  // Logs an error naming this receiver when the character or its upgrade module is missing.
  void OnContentOpened() override;
  void OnContentLoaded(IOpenableContent*) override {}

  void Setup(Character* character) { _character.SetDirectReference(character); }

 private:
  // The player's Character (held as a component: the character type's own static Name hides
  // the object name the field's inspector shows).
  corvane::MVVM::Runtime::ComponentReference<engine::Component> _character;
};

}  // namespace Game::Scripts::Runtime::Interactions::Openable
