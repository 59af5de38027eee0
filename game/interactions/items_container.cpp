/*
 * Lets a character exchange items with a stockpile over time, through the one action it owns.
 * Awake validates once, subscribes to the stockpile and shows the capacity panel if the container
 * counts as open, which it also does without any content. Interact starts a Transfer routine per
 * character, recorded in _postProcess so that StopInteract can find it, and the routine repeats
 * the action until it is refused. Stockpile changes and opening raise _onChangedAccessibility, so
 * that listeners can ask IsCanInteract again.
 */
#include "game/interactions/items_container.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/type_registration.h"
#include "game/common/world_canvas.h"
#include "game/interactions/container_player_putter.h"
#include "game/inventory/stockpile_capacity_view.h"

namespace Game::Scripts::Runtime::Interactions {

using InventorySystem::WorldItem;
using InventorySystem::WorldItemTypeProperty;

ENGINE_REGISTER_TYPE(ItemsContainer, "ItemsContainer");

// Must run before Awake, which validates and subscribes only once. A null capacityPanel turns the
// capacity display off.
void ItemsContainer::Setup(std::unique_ptr<ContainerPlayerInteract> playerInteract, engine::Template* capacityPanel,
                           engine::GameObject* capacityPoint) {
  _playerInteract = std::move(playerInteract);
  _uiCapacity.enabled = capacityPanel != nullptr;
  _uiCapacity.value._stockpileCapacity = engine::Ref<engine::Template>(capacityPanel);
  _uiCapacity.value._point = engine::Ref<engine::GameObject>(capacityPoint);
}

bool ItemsContainer::Validate() {
  if (!_playerInteract) {
    engine::Log::Error(fmt::format("{0} {1}: no _playerInteract; it never interacts.", TypeName(), GetGameObject()->Name()),
                       GetGameObject());
    return false;
  }
  if (!_playerInteract->stockpile) {
    engine::Log::Error(
        fmt::format("{0} {1}: its player action has no stockpile; it never interacts.", TypeName(), GetGameObject()->Name()),
        GetGameObject());
    return false;
  }
  return true;
}

void ItemsContainer::Awake() {
  _isValid = Validate();
  if (_isValid) {
    // Kept apart from the action's own reference, so OnDestroy unsubscribes from the very
    // stockpile subscribed to here.
    _watched = _playerInteract->stockpile;
    _watched->onChangedItems.Add<&ItemsContainer::OnStockpileChanged>(this);
  }
  OnInited();
  IOpenableContent* content = OpenableContent();
  if (!content || content->IsOpened()) TryShowCapacity();
}

void ItemsContainer::OnDestroy() {
  if (auto* stockpile = _watched.Get()) stockpile->onChangedItems.Remove<&ItemsContainer::OnStockpileChanged>(this);
  _watched = {};
  HideCapacity();
}

InventorySystem::Stockpile* ItemsContainer::ContainerStockpile() const {
  return _playerInteract ? _playerInteract->stockpile.Get() : nullptr;
}

IOpenableContent* ItemsContainer::OpenableContent() const {
  // _openableContent is a plain interface pointer that cannot tell when its object dies;
  // _openableAlive refers to the same object and answers that.
  if (_openableAlive.IsDangling() || (_openableAlive && _openableAlive->IsDestroyed())) return nullptr;
  return _openableContent;
}

bool ItemsContainer::IsCanInteract(Character* character) {
  // Must come first: an invalid container may have no _playerInteract to ask.
  if (!_isValid) return false;
  IOpenableContent* content = OpenableContent();
  return (!content || content->IsOpened()) && _playerInteract->IsCanInteract(character);
}

void ItemsContainer::Interact(Character* character, std::function<void()> onPostInteractCompleted) {
  // A routine that died with the container's deactivation no longer counts.
  if (engine::RoutineHandle* running = _postProcess.TryGet(character); running && running->IsRunning())
    throw engine::InvalidOperationException(
        fmt::format("{0} {1}: that character is already interacting with it.", TypeName(), GetGameObject()->Name()));
  // Stored before the routine runs its first step, so a routine that ends at once finds it.
  _postProcess.Set(character, {});
  engine::RoutineHandle handle =
      StartRoutine(Transfer(engine::Ref<Character>(character), std::move(onPostInteractCompleted)));
  // Looked up again, since the entry may have been removed while the routine was starting; then
  // the handle is not stored.
  if (engine::RoutineHandle* stored = _postProcess.TryGet(character)) *stored = handle;
}

void ItemsContainer::StopInteract(Character* character) {
  engine::RoutineHandle* routine = _postProcess.TryGet(character);
  if (!routine) return;
  // Copied before Remove, because routine points into the entry being removed.
  engine::RoutineHandle handle = *routine;
  _postProcess.Remove(character);
  StopRoutine(handle);
}

engine::Routine ItemsContainer::Transfer(engine::Ref<Character> character, std::function<void()> onPostInteractCompleted) {
  co_await engine::Wait::EndOfFrame();
  // Asked again for each item, as the stacks change with each move. With the default 0.2 seconds,
  // three items move at about 0, 0.2 and 0.4, and the refusal and callback come at about 0.6.
  while (_isValid && !engine::IsMissing(character.Get()) && _playerInteract->IsCanInteract(character.Get())) {
    _playerInteract->Interact(character.Get(), this);
    co_await engine::Wait::Seconds(_playerInteract->postInteractionDelay.Value());
  }
  // The wait may have outlived the character; no callback is made for one that is gone.
  if (engine::IsMissing(character.Get())) {
    _postProcess.Remove(character.Get());
    co_return;
  }
  if (onPostInteractCompleted) onPostInteractCompleted();
}

// Every change is passed on alike, as it can turn the answer of IsCanInteract: a full tray takes
// items again once one leaves.
void ItemsContainer::OnChangedStockpile(bool, WorldItem*) { _onChangedAccessibility.Invoke(); }

void ItemsContainer::OnContentOpened() {
  TryShowCapacity();
  _onChangedAccessibility.Invoke();
}

void ItemsContainer::OnContentLoaded(IOpenableContent* openableContent) {
  _openableContent = openableContent;
  _openableAlive = engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(openableContent));
  if (openableContent && openableContent->IsOpened())
    TryShowCapacity();
  else
    HideCapacity();
}

bool ItemsContainer::HasItemInContainers() const {
  InventorySystem::Stockpile* stockpile = ContainerStockpile();
  return stockpile && stockpile->HasItems();
}

bool ItemsContainer::ExtractItemFromContainer(WorldItem*& item) {
  // Cleared first, so the caller gets null when there is no stockpile or it is empty.
  item = nullptr;
  InventorySystem::Stockpile* stockpile = ContainerStockpile();
  return stockpile && stockpile->HasItems() && stockpile->ExtractItem(item, nullptr);
}

ContainerPlayerInteract* ItemsContainer::GetAvailableInteract(Character* character) {
  return IsCanInteract(character) ? _playerInteract.get() : nullptr;
}

// Logs an error when there is no enabled filter, so it suits callers that require one;
// CapacityItemType does the same lookup silently.
WorldItemTypeProperty* ItemsContainer::GetItemTypeMember() {
  auto* putter = TryGetInteract<ContainerPlayerPutter>();
  if (putter && putter->itemFilter.enabled) return putter->itemFilter.value.GetMember();
  engine::Log::Error(putter ? "Not enabled item filter in ContainerPlayerPutter. Cant extract type!"
                            : "Interact is not ContainerPlayerPutter. Cant extract type!",
                     this);
  return nullptr;
}

const InventorySystem::WorldItemType* ItemsContainer::GetItemType() {
  WorldItemTypeProperty* member = GetItemTypeMember();
  return member ? member->Value().Get() : nullptr;
}

// The items are only fetched from their type, not put into a stockpile; placing them is up to the
// caller. A count of zero or less gives an empty list.
std::vector<WorldItem*> ItemsContainer::SpawnItem(WorldItemTypeProperty* worldItemType, int count) {
  std::vector<WorldItem*> items;
  if (!worldItemType) return items;
  for (int i = 0; i < count; ++i) items.push_back(worldItemType->GetItem());
  return items;
}

WorldItemTypeProperty* ItemsContainer::CapacityItemType() const {
  auto* putter = TryGetInteract<ContainerPlayerPutter>();
  return putter && putter->itemFilter.enabled ? putter->itemFilter.value.GetMember() : nullptr;
}

void ItemsContainer::TryShowCapacity() {
  // Awake, OnContentOpened and OnContentLoaded can each lead here, and showing a second panel
  // would overwrite the reference to the first.
  if (!_uiCapacity.enabled || !_isValid || IsCapacityShown()) return;
  WorldItemTypeProperty* type = CapacityItemType();
  engine::Template* panel = _uiCapacity.value._stockpileCapacity.Get();
  engine::GameObject* point = _uiCapacity.value._point.Get();
  UI::IWorldCanvas* canvas = UI::IWorldCanvas::Current();
  if (!type || !panel || !point || !canvas) return;
  engine::GameObject* shown = canvas->GetAndLink(panel->Prototype(), &point->GetTransform());
  if (!shown) return;
  _uiCapacity.value._activeUiCapacity = engine::Ref<engine::GameObject>(shown);
  const InventorySystem::WorldItemType* asset = type->Value().Get();
  if (auto* view = shown->GetComponent<InventorySystem::IStockpileCapacityView>())
    view->SetStickpile(asset ? asset->icon.Get() : nullptr, ContainerStockpile());
}

void ItemsContainer::HideCapacity() {
  engine::GameObject* shown = _uiCapacity.value._activeUiCapacity.Get();
  _uiCapacity.value._activeUiCapacity = {};
  if (!shown) return;
  // Unbound before pooling, so the panel does not stay tied to this stockpile when it is used
  // again.
  if (auto* view = shown->GetComponent<InventorySystem::IStockpileCapacityView>()) view->SetStickpile(nullptr, nullptr);
  if (UI::IWorldCanvas* canvas = UI::IWorldCanvas::Current()) canvas->ReturnToPool(shown);
}

}  // namespace Game::Scripts::Runtime::Interactions
