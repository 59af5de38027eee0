// The authored JSON of the interactions' tests: three goods with pools (apple, milk and a
// banknote pickup) in the item model "test/Items", a capacity panel template, and the fixtures
// the way a level writes them.
#pragma once

#include <string>

namespace interactions_test {

inline const char* const GOODS = R"({"assets": [
  {"id": "test/pools", "type": "PoolObjectsContainer", "fields": {"_poolObjects": [
    {"asset": "test/pool_apple"}, {"asset": "test/pool_milk"}, {"asset": "test/pool_note"}]}},
  {"id": "test/pool_apple", "type": "UniversalPoolObject", "fields": {"_serializedTargetType": "WorldItem",
    "_elementTemplate": {"asset": "test/apple_item"}, "_config": {"defaultCapacity": 4, "maxSize": 100}}},
  {"id": "test/pool_milk", "type": "UniversalPoolObject", "fields": {"_serializedTargetType": "WorldItem",
    "_elementTemplate": {"asset": "test/milk_item"}, "_config": {"defaultCapacity": 4, "maxSize": 100}}},
  {"id": "test/pool_note", "type": "UniversalPoolObject", "fields": {"_serializedTargetType": "WorldItem",
    "_elementTemplate": {"asset": "test/note_item"}, "_config": {"defaultCapacity": 4, "maxSize": 100}}},
  {"id": "test/apple", "type": "WorldItemType", "fields": {"pool": {"_pool": {"asset": "test/pool_apple"}}, "cost": 2}},
  {"id": "test/milk", "type": "WorldItemType", "fields": {"pool": {"_pool": {"asset": "test/pool_milk"}}, "cost": 3}},
  {"id": "test/note", "type": "WorldItemType", "fields": {"pool": {"_pool": {"asset": "test/pool_note"}}, "isPickup": true}},
  {"id": "test/Items", "type": "DataModel", "fields": {"guid": "items", "members": [
    {"asset": "test/Items.Apple"}, {"asset": "test/Items.Milk"}, {"asset": "test/Items.Note"}]}},
  {"id": "test/Items.Apple", "type": "WorldItemTypeProperty", "name": "Apple", "fields": {"guid": "apple", "value": {"asset": "test/apple"}}},
  {"id": "test/Items.Milk", "type": "WorldItemTypeProperty", "name": "Milk", "fields": {"guid": "milk", "value": {"asset": "test/milk"}}},
  {"id": "test/Items.Note", "type": "WorldItemTypeProperty", "name": "Note", "fields": {"guid": "note", "value": {"asset": "test/note"}}}
]})";
inline const char* const APPLE_ITEM = R"({"template": {"id": "test/apple_item", "object": {"name": "Apple", "components": [{"type": "WorldItem"}]}}})";
inline const char* const MILK_ITEM = R"({"template": {"id": "test/milk_item", "object": {"name": "Milk", "components": [{"type": "WorldItem"}]}}})";
inline const char* const NOTE_ITEM = R"({"template": {"id": "test/note_item", "object": {"name": "Note", "components": [{"type": "WorldItem"}]}}})";
inline const char* const PANEL = R"({"template": {"id": "test/panel", "object": {"name": "Capacity Panel"}}})";

// The authored JSON of the fixtures, as a level writes them.
// The JSON of a fixture at x: a grid stockpile of capacity cells in a row, a trigger zone over
// the walking plane and the given components after the stockpile.
inline std::string Fixture(const std::string& id, float x, int capacity, const std::string& components) {
  return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "position": [)" + std::to_string(x) +
         R"(, 0, 1], "components": [
    {"type": "GridStockpile", "fields": {"_guidField": ")" + id + R"(_stock", "_root": {"object": ")" + id +
         R"(_items"}, "_gridSize": [)" + std::to_string(capacity) + R"(, 1, 1], "_cellSize": [0.3, 0.3, 0.3]}},
    {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 1, -1], "size": [1.6, 2, 2]}})" +
         (components.empty() ? "" : ", " + components) + R"(],
    "children": [{"id": ")" + id + R"(_items", "name": "Items", "position": [0, 1, 0]},
                 {"id": ")" + id + R"(_panel_point", "name": "Panel Point", "position": [0, 2, 0]}]})";
}
// The capacity panel over the fixture id.
inline std::string Capacity(const std::string& id) {
  return R"("_uiCapacity": {"enabled": true, "value": {"_stockpileCapacity": {"asset": "test/panel"}, "_point": {"object": ")" +
         id + R"(_panel_point"}}})";
}
// An ItemsContainer of the fixture id with a putter (filter: a member asset id, or "" for
// none) or a taker.
inline std::string Putter(const std::string& id, const std::string& filter, float delay = 0.1f) {
  std::string f = filter.empty() ? R"({"enabled": false})"
                                 : R"({"enabled": true, "value": {"item": {"asset": ")" + filter + R"("}}})";
  return R"({"type": "ItemsContainer", "fields": {"_playerInteract": {"type": "ContainerPlayerPutter", "fields": {
    "postInteractionDelay": {"value": )" + std::to_string(delay) + R"(}, "stockpile": {"object": ")" + id +
         R"(", "component": "GridStockpile"}, "itemFilter": )" + f + R"(}}, )" + Capacity(id) + "}}";
}
inline std::string Taker(const std::string& id, bool isPickup = false, float delay = 0.1f) {
  return R"({"type": "ItemsContainer", "fields": {"_playerInteract": {"type": "ContainerPlayerTaker", "fields": {
    "postInteractionDelay": {"value": )" + std::to_string(delay) + R"(}, "stockpile": {"object": ")" + id +
         R"(", "component": "GridStockpile"}, "isPickup": )" + (isPickup ? "true" : "false") + R"(}}, )" +
         Capacity(id) + "}}";
}
// A creatable container of the fixture id (ItemsContainer fields, then the given ones) making
// the item type member.
inline std::string Creatable(const std::string& type, const std::string& id, const std::string& member,
                             const std::string& more = "") {
  return R"({"type": ")" + type + R"(", "fields": {"_playerInteract": {"type": "ContainerPlayerTaker", "fields": {
    "postInteractionDelay": {"value": 0.1}, "stockpile": {"object": ")" + id + R"(", "component": "GridStockpile"}}}, )" +
         Capacity(id) + R"(, "_createItem": {"asset": ")" + member + R"("}, "_stockpile": {"object": ")" + id +
         R"(", "component": "GridStockpile"})" + (more.empty() ? "" : ", " + more) + "}}";
}

}  // namespace interactions_test
