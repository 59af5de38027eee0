// The player's carrying capacity, raised level by level when a capacity upgrade is bought:
// capacity = _minCapacity + _addCapacityByLevel * level, the level a data model property (so it
// is observed and saved with the model's state). An upgrade shows a pop-up over the player and
// plays a particle effect, then raises onUpgradedCapacity(level, capacity).
#pragma once

#include <cstdint>
#include <string>

#include "engine/effects/particle_system.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/template.h"
#include "game/common/character.h"
#include "game/common/model_interfaces.h"

namespace Game::Scripts::Runtime::Characters {

class UpgradeModule : public CharacterModule {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_characterUpgrades", &UpgradeModule::_characterUpgrades)
        .Add("_uiUpgradeFeedbackTemplate", &UpgradeModule::_uiUpgradeFeedbackTemplate)
        .Add("_uiUpgradeFeedbackPoint", &UpgradeModule::_uiUpgradeFeedbackPoint)
        .Add("_upgradeParticle", &UpgradeModule::_upgradeParticle)
        .Add("_minCapacity", &UpgradeModule::_minCapacity)
        .Add("_addCapacityByLevel", &UpgradeModule::_addCapacityByLevel)
        .Add("_capacityName", &UpgradeModule::_capacityName);
  }

  [[nodiscard]] std::int32_t InventoryCapacityLevel() const;
  [[nodiscard]] std::int32_t InventoryCapacity() const {
    return _minCapacity + _addCapacityByLevel * InventoryCapacityLevel();
  }
  void UpgradeInventoryCapacity();

  engine::Event<std::int32_t /*level*/, std::int32_t /*capacity*/> onUpgradedCapacity;

  // Authoring from code.
  void Setup(corvane::MVVM::Runtime::CharacterUpgradesInterface upgrades, engine::Template* feedbackTemplate,
             engine::GameObject* feedbackPoint, engine::ParticleSystem* particle = nullptr) {
    _characterUpgrades = std::move(upgrades);
    _uiUpgradeFeedbackTemplate = engine::Ref<engine::Template>(feedbackTemplate);
    _uiUpgradeFeedbackPoint = engine::Ref<engine::GameObject>(feedbackPoint);
    _upgradeParticle = engine::Ref<engine::ParticleSystem>(particle);
  }

 protected:
  void Init() override {}

 private:
  corvane::MVVM::Runtime::CharacterUpgradesInterface _characterUpgrades;
  engine::Ref<engine::Template> _uiUpgradeFeedbackTemplate;
  engine::Ref<engine::GameObject> _uiUpgradeFeedbackPoint;
  engine::Ref<engine::ParticleSystem> _upgradeParticle;
  std::int32_t _minCapacity = 3;
  std::int32_t _addCapacityByLevel = 2;
  std::string _capacityName = "Capacity";
};

}  // namespace Game::Scripts::Runtime::Characters
