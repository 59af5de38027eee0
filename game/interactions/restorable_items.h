// A regrowing source (the apple tree): whenever its container is not full it grows one item
// per _restoreDuration, one at a time, and stops when full; taking an item starts it again.
// It works once its content is opened, or, when it belongs to no content, from its first frame.
#pragma once

#include <vector>

#include "engine/routine.h"
#include "game/interactions/creatable_items_container.h"
#include "game/interactions/item_maker_feedback.h"

namespace Game::Scripts::Runtime::Interactions {

class RestorableItems : public CreatableItemsContainer {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    CreatableItemsContainer::DeclareFields(f);
    f.Add("_restoreDuration", &RestorableItems::_restoreDuration);
  }
  std::string_view TypeName() const override { return "RestorableItems"; }

  void TryRestoreCycle();
  [[nodiscard]] bool IsRestoring() const { return _isRestoring; }
  float RestoreDuration() const { return _restoreDuration; }

  void OnContentOpened() override;
  void OnContentLoaded(IOpenableContent* openableContent) override;

 protected:
  void OnInited() override;
  void Start() override;
  void OnEnable() override;
  void OnChangedStockpile(bool isAdded, InventorySystem::WorldItem* item) override;

 private:
  engine::Routine Restoring();
  void SetFeedback(bool isStart);
  // Opened content, or no content at all.
  [[nodiscard]] bool IsWorking() const;

  float _restoreDuration = 3;
  std::vector<IItemMakerFeedback*> _itemMakerFeedbacks;
  bool _isRestoring = false;
  engine::RoutineHandle _restoring;
};

}  // namespace Game::Scripts::Runtime::Interactions
