// A producer: one item from each input container becomes one new item in the output container
// after the making time. A cycle starts when every input has an item and the output has room;
// its inputs fly into the intake point and return to their pools; once started it always
// completes (the made item is dropped only when the output has filled meanwhile). Any change
// of an input or of the output lets the maker try again. The maker is saved per level: a cycle
// running at the save runs again, in full and without consuming inputs, after the restore.
//
// Decisions:
// - A maker without inputs or output is an authoring fault: it says so once, naming itself,
//   when it first becomes active, and never makes; the rest of the level plays. A maker whose
//   object is still inactive (bought later) loads and subscribes all the same.
// - The making wait is a routine on the maker, so it dies with the maker's object; a maker
//   whose object comes back active with a cycle marked running starts that cycle again, so a
//   started cycle is never lost.
// - The maker reacts to its containers only once the level's save pass has loaded it, as the
//   level's sources do.
#pragma once

#include <vector>

#include "core/common/guid_field.h"
#include "engine/component.h"
#include "engine/fields.h"
#include "engine/routine.h"
#include "game/common/savable_object.h"
#include "game/interactions/creatable_items_container.h"
#include "game/interactions/item_maker_feedback.h"
#include "game/interactions/items_container.h"

namespace Game::Scripts::Runtime::Interactions {

class ItemsMaker : public engine::Component, public Saving::ISavableObject, public Saving::IGuidValidator {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_guid", &ItemsMaker::_guid)
        .Add("_moveOutPoint", &ItemsMaker::_moveOutPoint)
        .Add("_makingDuration", &ItemsMaker::_makingDuration)
        .Add("_inputContainers", &ItemsMaker::_inputContainers)
        .Add("_outputContainer", &ItemsMaker::_outputContainer);
  }
  std::string_view TypeName() const { return "ItemsMaker"; }

  void TryStartMaking();
  void StartMaking();
  void SubscribeContainers();
  void SetFeedback(bool isStart);
  [[nodiscard]] bool IsMakingProgress() const { return _isMakingProgress; }
  float MakingDuration() const { return _makingDuration; }
  const std::vector<engine::Ref<ItemsContainer>>& InputContainers() const { return _inputContainers; }
  CreatableItemsContainer* OutputContainer() const { return _outputContainer.Get(); }

  // ISavableObject: an ItemMakerSave of whether a cycle runs.
  corvane::Saving::Runtime::Value ExtractSave() override;
  [[nodiscard]] bool TryLoad(const corvane::Saving::Runtime::Value& saveData) override;
  void LoadDefault() override;
  std::string GetGUID() const override { return _guid.Value(); }

  // IGuidValidator.
  engine::Object* ReferenceGuidValidation() override { return this; }
  void FixGuid() override { Saving::GuidFixHelper::FixGuid(this, _guid); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine Making();
  void UnsubscribeContainers();
  [[nodiscard]] bool IsValid() const;
  void FindFeedbacks();

  corvane::Common::Runtime::GUIDField _guid;
  engine::Ref<engine::GameObject> _moveOutPoint;
  float _makingDuration = 3;
  std::vector<engine::Ref<ItemsContainer>> _inputContainers;
  engine::Ref<CreatableItemsContainer> _outputContainer;
  bool _isMakingProgress = false;
  std::vector<IItemMakerFeedback*> _itemMakerFeedbacks;

  bool _feedbacksFound = false;
  bool _isSubscribed = false;
  engine::RoutineHandle _making;
};

}  // namespace Game::Scripts::Runtime::Interactions
