/*
 * Raises the inventory capacity twice through UpgradeModule, working on the CharacterUpgradesModel
 * from the repository's content. The module gets the model, a pop-up template and a point to show
 * it at; the results are read from its event, from the texts the PopUp recorded and from the model
 * itself. FakeCanvas must be the current world canvas while the module runs, which the fixture
 * takes care of.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/template.h"
#include "game/characters/inventory/upgrade_module.h"
#include "game/common/upgrade_feedback.h"
#include "game/common/world_canvas.h"
#include "mvvm/data_model.h"
#include "tests/game/characters/player_fixture.h"
#include "tests/testing/repo_content.h"

namespace {
using engine::GameObject;
using namespace player_testing;
namespace rt = corvane::MVVM::Runtime;
namespace ui = Game::Scripts::Runtime::UI;

using testing_support::RepoContent;

class PopUp : public engine::Component, public ui::IUpgradeFeedback {
 public:
  std::vector<std::string> shown;
  void Show(const std::string& text) override { shown.push_back(text); }
};

// Hands out the template object itself, remembering the target.
class FakeCanvas : public ui::IWorldCanvas {
 public:
  engine::Transform* target = nullptr;
  engine::GameObject* GetAndLink(engine::GameObject* uiTemplate, engine::Transform* t) override {
    target = t;
    // With no copy made, the texts land in the very PopUp the test holds, so shown can be read
    // directly.
    return uiTemplate;
  }
  void ReturnToPool(engine::GameObject*) override {}
};

class UpgradeModuleTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    engine::AssetStore::LoadFolder(RepoContent() / "models");
    model = engine::AssetStore::Get<rt::DataModel>("CharacterUpgradesModel");
    ASSERT_NE(model, nullptr);
    ui::IWorldCanvas::SetCurrent(&canvas);
  }
  void TearDown() override {
    // The static pointer refers to a member of this fixture, so it is cleared before the fixture
    // goes away.
    ui::IWorldCanvas::SetCurrent(nullptr);
    PlayerTest::TearDown();
  }
  rt::DataModel* model = nullptr;
  FakeCanvas canvas;
};

TEST_F(UpgradeModuleTest, EachUpgradeRaisesTheLevelAndTheCapacityAndShowsThePopUp) {
  GameObject* popUpObject = GameObject::Create("pop-up");
  auto* popUp = popUpObject->AddComponent<PopUp>();
  engine::Template popUpTemplate;
  popUpTemplate.SetPrototype(popUpObject);
  GameObject* point = GameObject::Create("over the head");
  auto* upgrades = GameObject::Create("upgrades")->AddComponent<ch::UpgradeModule>();
  upgrades->Setup(rt::CharacterUpgradesInterface(model), &popUpTemplate, point);
  std::vector<std::pair<int, int>> raised;
  // Subscribed before the first upgrade, so both are caught, each as the new level with its
  // capacity.
  upgrades->onUpgradedCapacity += [&](std::int32_t level, std::int32_t capacity) { raised.emplace_back(level, capacity); };

  EXPECT_EQ(upgrades->InventoryCapacity(), 3);
  upgrades->UpgradeInventoryCapacity();
  upgrades->UpgradeInventoryCapacity();
  EXPECT_EQ(upgrades->InventoryCapacityLevel(), 2);
  // Level 0 holds 3, level 1 holds 5 and level 2 holds 7.
  EXPECT_EQ(upgrades->InventoryCapacity(), 7);
  EXPECT_EQ(raised, (std::vector<std::pair<int, int>>{{1, 5}, {2, 7}}));
  EXPECT_EQ(popUp->shown, (std::vector<std::string>{"Capacity", "Capacity"}));
  EXPECT_EQ(canvas.target, &point->GetTransform());
  // The level lives in the model, where saving finds it.
  rt::CharacterUpgradesInterface view(model);
  EXPECT_EQ(view.InventoryCapacityLevel.Value(), 2);
}

}  // namespace
