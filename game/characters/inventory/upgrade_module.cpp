/*
 * Raises the stored capacity level by one, shows the feedback and announces the result. The level
 * is written before the event is raised, so listeners that read the module see the new capacity.
 */
#include "game/characters/inventory/upgrade_module.h"

#include "engine/type_registration.h"
#include "game/common/upgrade_feedback.h"
#include "game/common/world_canvas.h"

namespace Game::Scripts::Runtime::Characters {

ENGINE_REGISTER_TYPE(UpgradeModule, "UpgradeModule");

std::int32_t UpgradeModule::InventoryCapacityLevel() const {
  const auto& level = _characterUpgrades.InventoryCapacityLevel;
  return level.HasReference() ? level.Value() : 0;
}

void UpgradeModule::UpgradeInventoryCapacity() {
  auto& level = _characterUpgrades.InventoryCapacityLevel;
  // From level 1 the next is 2, and with the default fields the capacity becomes 3 + 2 * 2 = 7.
  std::int32_t next = InventoryCapacityLevel() + 1;
  if (level.HasReference()) level.SetValue(next);
  UI::IWorldCanvas* canvas = UI::IWorldCanvas::Current();
  engine::Template* feedbackTemplate = _uiUpgradeFeedbackTemplate.Get();
  engine::GameObject* point = _uiUpgradeFeedbackPoint.Get();
  if (canvas && feedbackTemplate && point)
    if (engine::GameObject* popUp = canvas->GetAndLink(feedbackTemplate->Prototype(), &point->GetTransform()))
      if (auto* feedback = popUp->GetComponent<UI::IUpgradeFeedback>()) feedback->Show(_capacityName);
  if (auto* particle = _upgradeParticle.Get()) particle->Play();
  // Both values are read back from the property, so without a reference the event reports level 0
  // and the minimum capacity.
  onUpgradedCapacity.Invoke(InventoryCapacityLevel(), InventoryCapacity());
}

}  // namespace Game::Scripts::Runtime::Characters
