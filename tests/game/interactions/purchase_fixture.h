// A store run for purchases: level L1 holds a purchasable content ("Milk Shelf", price 100,
// GUID "milk") with a shelf below it that switches on with it, its purchasing spot (a trigger
// zone at x = 5 with a price tag point), the branch that shows the spot, the world canvas and
// a player (a character with a capsule, an interaction detector and a pickup point; the test
// moves it). The balance is the data model property "balance"; banknotes come from the pool
// "pools/note".
#pragma once

#include <string>

#include "engine/asset_store.h"
#include "engine/game_object.h"
#include "engine/scene_loader.h"
#include "engine/ui/text.h"
#include "game/common/character.h"
#include "game/interactions/openable/openable_content.h"
#include "game/interactions/purchasing/purchasing_spot.h"
#include "game/saving/level_save_controller.h"
#include "mvvm/members/properties.h"
#include "tests/game/saving/store_level_fixture.h"
#include "tests/scene_management/scene_flow_content.h"

namespace purchase_test {

// The wallet joins the balance to the pool that supplies the notes, and the pool builds them from
// the template "note", which names the wallet in turn. These ids cross from one text to another,
// so renaming one means changing it in the others as well.
inline const char* const ASSETS = R"({"assets": [
  {"id": "balance", "type": "IntProperty", "fields": {"guid": "balance", "value": 0}},
  {"id": "pools/note", "type": "UniversalPoolObject", "fields": {"_serializedTargetType": "WorldItem", "_elementTemplate": {"asset": "note"}}},
  {"id": "pools", "type": "PoolObjectsContainer", "fields": {"_poolObjects": [{"asset": "pools/note"}]}},
  {"id": "Pooling", "type": "PoolingProjectSettings", "fields": {"_containers": [{"asset": "pools"}]}},
  {"id": "wallet", "type": "CurrencyContainer", "fields": {"currency": {"asset": "balance"}, "worldItem": {"_pool": {"asset": "pools/note"}}}}
]})";

inline const char* const NOTE = R"({"template": {"id": "note", "object": {"name": "Note", "components": [
  {"type": "WorldItem"}, {"type": "CurrencyPickupItem", "fields": {"_currencyContainer": {"asset": "wallet"}}}]}}})";

// The Text sits on a child of the counter, which is why PriceTag searches the children and not
// just the counter object.
inline const char* const COUNTER = R"({"template": {"id": "counter", "object": {"name": "Counter", "components": [
  {"type": "RectTransform"}, {"type": "SingleRequest", "fields": {"_textRequest": {"object": "counter_text", "component": "Text"}}}],
  "children": [{"id": "counter_text", "name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}}})";

// Positions and sizes fit together. The floor is 1 high and centred at y = -0.5, so its top is at
// 0, where the player's capsule (centre 0.8, height 1.6) has its lower end. The spot's trigger is
// 1.6 wide around x = 5 and so covers x from 4.2 to 5.8: a player at -5 is well outside, one at 5
// is in the middle. The shelf starts inactive, and the Switch beside it turns it on when the
// content opens.
inline const char* const LEVEL = R"({"scene": {"name": "L1", "objects": [
  {"name": "World Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"renderMode": 2}},
    {"type": "WorldCanvasHelper"}]},
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [40, 1, 4]}}]},
  {"id": "content", "name": "Milk Shelf", "position": [5, 0, 1], "components": [
    {"type": "RegularOpenableObject", "fields": {"_guid": "milk", "_price": 100}}],
    "children": [{"id": "shelf", "name": "Shelf", "active": false}, {"id": "switch", "name": "Switch", "components": [
      {"type": "OpenableTweenFeedback", "fields": {"_changeActive": {"enabled": true, "value": {"Object": {"object": "shelf"}}}}}]}]},
  {"id": "spot", "name": "Spot", "position": [5, 0, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1.6, 2, 1.6], "center": [0, 1, 0]}},
    {"type": "PurchasingSpot", "fields": {"_currencyContainer": {"asset": "wallet"},
      "_openableContent": {"object": "content", "component": "RegularOpenableObject"},
      "_uiCounterTemplate": {"asset": "counter"}, "_uiCounterPoint": {"object": "tag"}}}],
    "children": [{"id": "tag", "name": "Tag", "position": [0, 1.5, 0]}]},
  {"id": "branch", "name": "Purchases", "components": [{"type": "SequenceBranch", "fields": {
    "_sequenceObjects": [{"object": "spot", "component": "PurchasingSpot"}]}}]},
  {"id": "player", "name": "Player", "position": [-5, 0, 0], "components": [
    {"type": "CharacterController", "fields": {"center": [0, 0.8, 0], "radius": 0.3, "height": 1.6}},
    {"type": "Player"}, {"type": "InteractionDetector"},
    {"type": "InventoryModule", "fields": {"_pickablePoint": {"object": "pickup"}}}, {"type": "Character"}],
    "children": [{"id": "pickup", "name": "Pickup", "position": [0, 1, 0]}]},
  {"name": "Level save", "components": [{"type": "LevelSaveController", "fields": {
    "_openableSave": {"asset": "level_save"},
    "_savableObjects": [{"object": "content", "component": "RegularOpenableObject"}],
    "_sequences": [{"object": "branch", "component": "SequenceBranch"}]}}]}]}})";

// The helpers look their objects up on each call and keep no pointers, so a test can go on using
// them after a restart has rebuilt the level. Pointers that a test stores itself do not have that
// property.
class PurchaseTest : public store_level_test::StoreLevelTest {
 protected:
  using OpenableContent = Game::Scripts::Runtime::Interactions::Openable::OpenableContent;
  using PurchasingSpot = Game::Scripts::Runtime::Interactions::PurchasingSpot;

  // Call this before the helpers below, which read the loaded level, its save controller and the
  // balance asset. Find searches L1 alone, so nothing in L2 is reached through them.
  void StartStore() {
    Start(LEVEL, scene_flow_test::SceneJson("L2"), {{"assets.json", ASSETS}, {"note.json", NOTE}, {"counter.json", COUNTER}});
  }
  // A root object of the level by name.
  static engine::GameObject* Find(const std::string& name) {
    // Compares names without looking at the active state, so the spot is still found after it has
    // hidden itself. Children are not searched: Shelf has to be reached through Milk Shelf.
    for (engine::GameObject* o : engine::SceneLoader::FindLoaded("L1").RootObjects())
      if (o->Name() == name) return o;
    return nullptr;
  }
  static OpenableContent* Content() {
    // The content is the only entry LEVEL lists under _savableObjects, hence index 0. Putting a
    // savable of another type before it would make the cast give null.
    return dynamic_cast<OpenableContent*>(Game::Scripts::Runtime::Saving::LevelSaveController::Instance()->SavableObjects().at(0));
  }
  static PurchasingSpot* Spot() { return FindComponent<PurchasingSpot>("Spot"); }
  static Game::Scripts::Runtime::Character* Player() { return FindComponent<Game::Scripts::Runtime::Character>("Player"); }
  // Reads components of the named root itself, not of its children. A name without a match gives
  // null.
  template <class T>
  static T* FindComponent(const std::string& name) {
    engine::GameObject* o = Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // Refers to the same asset the wallet names as its currency, so a value set here is what the
  // spot can spend, and a payment shows up in Balance. The assets must be loaded, as the pointer
  // is dereferenced unchecked.
  static corvane::MVVM::Runtime::Members::IntProperty& BalanceProperty() {
    return *engine::AssetStore::Get<corvane::MVVM::Runtime::Members::IntProperty>("balance");
  }
  static int Balance() { return BalanceProperty().Value(); }
  static void SetBalance(int value) { BalanceProperty().SetValue(value); }
  // The fallback text keeps a missing counter apart from a tag that reads "0". Tests rely on this
  // once the price is paid in full, when the counter is gone although the spot may still be
  // showing.
  static std::string PriceTag() {
    engine::GameObject* counter = Spot()->Counter();
    auto* text = counter ? counter->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
    return text ? text->GetText() : "(no price tag)";
  }
  // Teleports the player; the next physics step meets the zones it now stands in.
  static void PlaceAt(float x) { Player()->GetTransform().SetPosition({x, 0, 0}); }
};

}  // namespace purchase_test
