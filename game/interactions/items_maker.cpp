/*
 * Turns one item from each input container into one new item in the output container, cycle after
 * cycle. TryStartMaking checks the conditions, has StartMaking mark the cycle running, then takes
 * the inputs. Making waits, clears the mark, spawns the result and tries again, so cycles chain
 * until an input runs dry or the output fills. The shared flag _isMakingProgress blocks a second
 * cycle, is what the save stores, and tells OnEnable to restart a lost wait.
 */
#include "game/interactions/items_maker.h"

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/type_registration.h"
#include "game/saving/item_maker_save.h"
#include "saving/binder/codec.h"

namespace Game::Scripts::Runtime::Interactions {

using corvane::Saving::Runtime::Value;
using InventorySystem::WorldItem;

ENGINE_REGISTER_TYPE(ItemsMaker, "ItemsMaker");

void ItemsMaker::Awake() {
  const std::string& name = GetGameObject()->Name();
  if (_inputContainers.empty())
    engine::Log::Error(fmt::format("ItemsMaker {0}: no input containers; it makes nothing.", name), GetGameObject());
  else if (std::any_of(_inputContainers.begin(), _inputContainers.end(), [](const auto& c) { return !c; }))
    engine::Log::Error(fmt::format("ItemsMaker {0}: an input container is missing; it makes nothing.", name), GetGameObject());
  else if (!_outputContainer)
    engine::Log::Error(fmt::format("ItemsMaker {0}: no output container; it makes nothing.", name), GetGameObject());
  FindFeedbacks();
}

// A single missing input makes the whole maker invalid. TryStartMaking, StartMaking and
// SubscribeContainers rely on this check before they dereference the containers.
bool ItemsMaker::IsValid() const {
  if (_inputContainers.empty() || !_outputContainer) return false;
  for (const auto& input : _inputContainers)
    if (!input) return false;
  return true;
}

void ItemsMaker::FindFeedbacks() {
  // Looked up on first need, not only in Awake: a load can start a cycle on an object that has
  // never been active, and SetFeedback then needs the list early.
  if (_feedbacksFound) return;
  _feedbacksFound = true;
  _itemMakerFeedbacks = GetGameObject()->GetComponents<IItemMakerFeedback>();
}

void ItemsMaker::OnEnable() {
  // A cycle whose wait died with the object's deactivation runs again.
  if (_isMakingProgress && !_making.IsRunning()) _making = StartRoutine(Making());
}

void ItemsMaker::OnDestroy() { UnsubscribeContainers(); }

void ItemsMaker::TryStartMaking() {
  if (_isMakingProgress || !IsValid()) return;
  for (const auto& input : _inputContainers)
    if (!input->HasItemInContainers()) return;
  InventorySystem::Stockpile* output = _outputContainer->Stockpile();
  if (!output || output->IsFull()) return;
  // Must come before the extractions: each one changes an input's stockpile, whose event calls
  // TryStartMaking again, and only the flag set here stops that nested call from taking a second
  // set of inputs.
  StartMaking();
  engine::GameObject* point = _moveOutPoint.Get();
  for (const auto& input : _inputContainers) {
    WorldItem* item = nullptr;
    if (!input->ExtractItemFromContainer(item) || !item) continue;
    engine::Vector3 scale = item->GetTransform().LocalScale();
    item->GetGameObject()->SetParent(nullptr, true);
    // Without an intake point the target is the item's own position, so the item stays in place
    // but still ends in its pool.
    WorldItem::PositionGetter target([point, item]() {
      return engine::IsMissing(point) ? item->GetTransform().Position() : point->GetTransform().Position();
    });
    WorldItem::RotationGetter identity([] { return engine::Quaternion::Identity(); });
    (void)item->TweenTo(target, identity, scale, engine::Action([item] { item->ReturnToPool(); }));
  }
}

// Takes no inputs itself, which is why TryLoad can use it to resume a cycle that was paid for
// before the save.
void ItemsMaker::StartMaking() {
  if (!IsValid()) return;
  _isMakingProgress = true;
  SetFeedback(true);
  if (GetGameObject()->ActiveInHierarchy()) _making = StartRoutine(Making());
}

engine::Routine ItemsMaker::Making() {
  co_await engine::Wait::Seconds(_makingDuration);
  // Feedback and flag are cleared before the spawn, because the spawn changes the output and its
  // event may already start the next cycle; clearing them afterwards would wipe out that cycle's
  // state.
  SetFeedback(false);
  _isMakingProgress = false;
  if (_outputContainer) (void)_outputContainer->SpawnItem();
  TryStartMaking();
}

void ItemsMaker::SetFeedback(bool isStart) {
  FindFeedbacks();
  for (IItemMakerFeedback* feedback : _itemMakerFeedbacks) {
    if (isStart)
      feedback->StartFeedback();
    else
      feedback->StopFeedback();
  }
}

void ItemsMaker::SubscribeContainers() {
  if (_isSubscribed || !IsValid()) return;
  _isSubscribed = true;
  for (const auto& input : _inputContainers) input->onChangedAccessibility().Add<&ItemsMaker::TryStartMaking>(this);
  _outputContainer->onChangedAccessibility().Add<&ItemsMaker::TryStartMaking>(this);
}

void ItemsMaker::UnsubscribeContainers() {
  if (!_isSubscribed) return;
  _isSubscribed = false;
  // A container may be destroyed before the maker, so each reference is checked here.
  for (const auto& input : _inputContainers)
    if (auto* container = input.Get()) container->onChangedAccessibility().Remove<&ItemsMaker::TryStartMaking>(this);
  if (auto* output = _outputContainer.Get()) output->onChangedAccessibility().Remove<&ItemsMaker::TryStartMaking>(this);
}

Value ItemsMaker::ExtractSave() {
  ItemMakerSave save;
  save.isMakingProgress = _isMakingProgress;
  return Value::Of(std::move(save));
}

bool ItemsMaker::TryLoad(const Value& saveData) {
  const auto* save = saveData.TryGet<ItemMakerSave>();
  if (!save) return false;
  if (save->isMakingProgress)
    StartMaking();
  else
    TryStartMaking();
  // The try above comes first because changes made before this subscription raised no call to the
  // maker.
  SubscribeContainers();
  return true;
}

void ItemsMaker::LoadDefault() {
  TryStartMaking();
  SubscribeContainers();
}

}  // namespace Game::Scripts::Runtime::Interactions
