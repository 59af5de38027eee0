/*
 * Runs one throwing routine at a time for the whole can: Interact replaces the running one and
 * StopInteract ends it, whichever character is passed. The routine empties the player's stack item
 * by item. Each item gets its own jump, whose end returns it to the pool, so the routine does not
 * wait for landings.
 */
#include "game/interactions/garbage_can.h"

#include "engine/type_registration.h"
#include "game/characters/inventory/inventory_module.h"
#include "game/characters/player/player.h"
#include "game/common/economy_ledger.h"
#include "game/inventory/world_item.h"

namespace Game::Scripts::Runtime::Interactions {

using InventorySystem::WorldItem;

ENGINE_REGISTER_TYPE(GarbageCan, "GarbageCan");

namespace {
// Null for a missing character, one that is not the player, or a player without an inventory
// module.
InventorySystem::Stockpile* PlayerStack(Character* character) {
  Characters::InventoryModule* inventory = nullptr;
  if (engine::IsMissing(character) || !character->HasModule<Characters::Player>() || !character->TryGetModule(inventory))
    return nullptr;
  return inventory->Stockpile();
}
}  // namespace

bool GarbageCan::IsCanInteract(Character* character) {
  InventorySystem::Stockpile* stack = PlayerStack(character);
  return stack && stack->HasItems();
}

void GarbageCan::Interact(Character* character, std::function<void()> onPostInteractCompleted) {
  StopRoutine(_postProcess);
  _postProcess = StartRoutine(Throwing(engine::Ref<Character>(character), std::move(onPostInteractCompleted)));
}

void GarbageCan::StopInteract(Character*) {
  StopRoutine(_postProcess);
  _postProcess = {};
}

engine::Routine GarbageCan::Throwing(engine::Ref<Character> character, std::function<void()> onPostInteractCompleted) {
  // With the default delays, three items leave at about 1.0, 1.2 and 1.4 seconds, and the callback
  // comes at about 1.6.
  co_await engine::Wait::Seconds(_startDelay);
  co_await engine::Wait::EndOfFrame();
  while (true) {
    // Looked up again each round because the character may vanish during a wait; the routine then
    // ends without the callback.
    InventorySystem::Stockpile* stack = PlayerStack(character.Get());
    if (!stack) co_return;
    WorldItem* item = nullptr;
    if (!stack->ExtractItem(item, nullptr) || !item) break;
    EconomyLedger::GoodsThrownAway();
    // Off the player's stack, so that walking on does not carry it along.
    engine::Vector3 scale = item->GetTransform().LocalScale();
    item->GetGameObject()->SetParent(nullptr, true);
    engine::GameObject* point = _garbagePoint.Get();
    // If the point is missing, the item's own position is the target.
    WorldItem::PositionGetter position([point, item]() {
      return engine::IsMissing(point) ? item->GetTransform().Position() : point->GetTransform().Position();
    });
    WorldItem::RotationGetter rotation([point, item]() {
      return engine::IsMissing(point) ? item->GetTransform().Rotation() : point->GetTransform().Rotation();
    });
    (void)item->JumpTo(position, rotation, scale, engine::Action([item] { item->ReturnToPool(); }));
    co_await engine::Wait::Seconds(_postInteractionDelay.Value());
  }
  if (onPostInteractCompleted) onPostInteractCompleted();
}

}  // namespace Game::Scripts::Runtime::Interactions
