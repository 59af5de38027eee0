// Items and item types made by code for the inventory tests: two item types ("apple" and
// "milk", with member GUIDs of the same names), items created directly (not pooled) at a chosen
// place, and a driver whose tween engines have joined the frame loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "game/inventory/world_item.h"
#include "game/inventory/world_item_type.h"
#include "tests/testing/driver_fixture.h"

namespace inventory_test {

using namespace Game::Scripts::Runtime::InventorySystem;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector3Int;

class InventoryTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    apple = NewType("apple");
    milk = NewType("milk");
    Step();
  }
  void TearDown() override {
    DriverTest::TearDown();
    properties.clear();
    types.clear();
  }

  WorldItemTypeProperty* NewType(const std::string& guid) {
    types.push_back(std::make_unique<WorldItemType>());
    auto property = std::make_unique<WorldItemTypeProperty>();
    property->SetName(guid);
    property->SetGUIDField(corvane::Common::Runtime::GUIDField(guid, "", false));
    property->SetValue(engine::Ref<WorldItemType>(types.back().get()));
    properties.push_back(std::move(property));
    return properties.back().get();
  }
  static WorldItem* NewItem(WorldItemTypeProperty* type, Vector3 position = {}, const std::string& name = "item") {
    GameObject* o = GameObject::Create(name);
    o->GetTransform().SetPosition(position);
    auto* item = o->AddComponent<WorldItem>();
    item->SetItemType(type);
    return item;
  }
  static const WorldItemType* TypeOf(const WorldItemTypeProperty* property) { return property->Value().Get(); }
  // Steps frames of dt until seconds of game time have passed.
  void Run(float seconds, float dt = 0.05f) {
    for (float t = 0; t < seconds - 1e-5f; t += dt) Step(dt);
  }

  std::vector<std::unique_ptr<WorldItemType>> types;
  std::vector<std::unique_ptr<WorldItemTypeProperty>> properties;
  WorldItemTypeProperty* apple = nullptr;
  WorldItemTypeProperty* milk = nullptr;
};

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace inventory_test
