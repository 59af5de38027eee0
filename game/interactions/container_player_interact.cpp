/*
 * Holds the player checks shared by the concrete actions, and the code that loads, copies and
 * shows an owned action of either kind. Load picks the class from the "type" text; after that the
 * virtual Fields(), Self() and New() let the same code handle both classes without knowing which
 * one it has.
 */
#include "game/interactions/container_player_interact.h"

#include "engine/fields_json.h"
#include "game/characters/inventory/inventory_module.h"
#include "game/characters/player/player.h"
#include "game/interactions/container_player_putter.h"
#include "game/interactions/container_player_taker.h"

namespace Game::Scripts::Runtime::Interactions {

bool ContainerPlayerInteract::IsCanInteract(Character* character) {
  return !engine::IsMissing(character) && character->HasModule<Characters::Player>();
}

// A player without an inventory module gives null too, so callers test the result before use.
Characters::InventoryModule* ContainerPlayerInteract::PlayerInventory(Character* character) {
  Characters::InventoryModule* inventory = nullptr;
  if (engine::IsMissing(character) || !character->HasModule<Characters::Player>()) return nullptr;
  return character->TryGetModule(inventory) ? inventory : nullptr;
}

}  // namespace Game::Scripts::Runtime::Interactions

namespace engine {

using Game::Scripts::Runtime::Interactions::ContainerPlayerInteract;
using Game::Scripts::Runtime::Interactions::ContainerPlayerPutter;
using Game::Scripts::Runtime::Interactions::ContainerPlayerTaker;

namespace {
// These names must equal what each class returns from TypeName(), because Show writes that text
// and Load reads it back here; a new action class needs a line here too.
std::unique_ptr<ContainerPlayerInteract> NewAction(const std::string& name) {
  if (name == "ContainerPlayerPutter") return std::make_unique<ContainerPlayerPutter>();
  if (name == "ContainerPlayerTaker") return std::make_unique<ContainerPlayerTaker>();
  return nullptr;
}
}  // namespace

void FieldTraits<std::unique_ptr<ContainerPlayerInteract>>::Load(std::unique_ptr<Action>& v, const Json& j,
                                                                 LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    ctx.Fail("expected a player action {\"type\": \"ContainerPlayerPutter\" or \"ContainerPlayerTaker\", \"fields\": {...}}");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "type" && it.key() != "fields") ctx.Fail("unknown key '" + it.key() + "' in a player action");
  std::unique_ptr<Action> action = NewAction(j["type"].get<std::string>());
  if (!action) ctx.Fail("unknown player action type '" + j["type"].get<std::string>() + "'");
  // Without "fields" the action keeps its defaults, such as a postInteractionDelay of 0.2.
  if (j.contains("fields")) {
    PathScope scope(ctx, "fields");
    LoadFields(action->Fields(), action->Self(), j["fields"], ctx);
  }
  // Assigned last, so v keeps its old action until the new one is completely loaded.
  v = std::move(action);
}

void FieldTraits<std::unique_ptr<ContainerPlayerInteract>>::Copy(std::unique_ptr<Action>& dst,
                                                                 const std::unique_ptr<Action>& src, CopyContext& ctx) {
  if (!src) {
    dst.reset();
    return;
  }
  std::unique_ptr<Action> copy = src->New();
  // New() gives the same concrete class as src, so the one field list fits both objects.
  CopyFields(src->Fields(), copy->Self(), src->Self(), ctx);
  dst = std::move(copy);
}

Json FieldTraits<std::unique_ptr<ContainerPlayerInteract>>::Show(const std::unique_ptr<Action>& v) {
  if (!v) return nullptr;
  return Json{{"type", std::string(v->TypeName())}, {"fields", ShowFields(v->Fields(), v->Self())}};
}

}  // namespace engine
