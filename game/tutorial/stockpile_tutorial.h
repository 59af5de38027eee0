// A tutorial step about a container's stock: a Pick step is done when the player has taken the
// container's last item (not at the first one), a Put step when the first item has been put
// in. The container's stockpile is watched from the level's restoring pass on, so a step can
// be done before its branch reaches it; its completion is saved with the level, and a done
// step is skipped on the next visit.
//
// Decision: a step whose container is missing, or has no stockpile, says so in a warning
// (naming the step) and counts as done, so that the rest of the level's progression still
// runs: a level may list the steps of fixtures that a later build adds.
#pragma once

#include <cstdint>
#include <string>

#include "core/common/guid_field.h"
#include "game/common/savable_object.h"
#include "game/interactions/items_container.h"
#include "game/tutorial/sequenced_tutorial_object.h"

namespace Game::Scripts::Runtime::Tutorial {

enum class TutorialType : std::int32_t { Pick = 0, Put = 1 };

class StockpileTutorial : public SequencedTutorialObject, public Saving::ISavableObject, public Saving::IGuidValidator {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    SequencedTutorialObject::DeclareFields(f);
    f.Add("_guid", &StockpileTutorial::_guid)
        .Add("_tutorialType", &StockpileTutorial::_tutorialType)
        .Add("_itemsContainer", &StockpileTutorial::_itemsContainer);
  }

  bool IsCompletedSequence() const override { return _isComplete; }
  TutorialType Type() const { return _tutorialType; }
  Interactions::ItemsContainer* Container() const { return _itemsContainer.Get(); }

  corvane::Saving::Runtime::Value ExtractSave() override;
  // False for a record of another type; otherwise takes its completion and, when not done,
  // starts watching.
  [[nodiscard]] bool TryLoad(const corvane::Saving::Runtime::Value& saveData) override;
  void LoadDefault() override { StartWatching(); }
  std::string GetGUID() const override { return _guid.Value(); }
  engine::Object* ReferenceGuidValidation() override { return this; }
  void FixGuid() override;

  void Setup(const std::string& guid, TutorialType type, Interactions::ItemsContainer* container) {
    _guid = corvane::Common::Runtime::GUIDField(guid, "", false);
    _tutorialType = type;
    _itemsContainer = engine::Ref<Interactions::ItemsContainer>(container);
  }

 protected:
  void OnDestroy() override { StopWatching(); }

 private:
  void StartWatching();
  void StopWatching();
  void OnChangedStockpile(bool isAdded, InventorySystem::WorldItem* item);

  corvane::Common::Runtime::GUIDField _guid;
  TutorialType _tutorialType = TutorialType::Pick;
  engine::Ref<Interactions::ItemsContainer> _itemsContainer;
  bool _isComplete = false;
  engine::Ref<InventorySystem::Stockpile> _watched;
};

}  // namespace Game::Scripts::Runtime::Tutorial
