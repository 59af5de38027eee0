// The fade screen over the level workflow: covered at once when a load begins, uncovered by its
// tween from the frame after the level's objects exist.
#include "engine/fields_json.h"
#include "game/ui/fade_screen.h"

#include <gtest/gtest.h>

#include "engine/asset_store.h"
#include "engine/template.h"
#include "tests/scene_management/level_flow_fixture.h"

namespace {
using Game::Scripts::Runtime::UI::FadeScreen;
using scene_flow_test::LevelFlowTest;
using scene_flow_test::SceneHandle;
using scene_flow_test::WorldGraphManager;

// The screen is a plane whose y is its cover: 1 covered, 0 clear. Covering takes 0.5 s,
// clearing 1 s.
const char* const FADE = R"([
  {"assets": [
    {"id": "cover", "type": "TweenObject", "fields": {"_inlineTween": {"_baseData": {"duration": 0.5},
      "_tweenModules": [{"type": "PositionModule", "fields": {"_vector": [0, 1, 0]}}]}}},
    {"id": "clear", "type": "TweenObject", "fields": {"_inlineTween": {"_baseData": {"duration": 1},
      "_tweenModules": [{"type": "PositionModule", "fields": {"_vector": [0, 0, 0]}}]}}}]},
  {"template": {"id": "fade", "object": {"name": "Fade", "children": [
    {"id": "screen", "name": "Screen"},
    {"id": "in", "name": "In", "components": [{"type": "TweenRunner", "fields": {
      "_tweenObject": {"asset": "cover"}, "_blackboard": {"transformTarget": {"object": "screen"}}}}]},
    {"id": "out", "name": "Out", "components": [{"type": "TweenRunner", "fields": {
      "_tweenObject": {"asset": "clear"}, "_blackboard": {"transformTarget": {"object": "screen"}}}}]}],
    "components": [{"type": "FadeScreen", "fields": {
      "_fadeIn": {"object": "in", "component": "TweenRunner"},
      "_fadeOut": {"object": "out", "component": "TweenRunner"}}}]}}}
])";

class FadeScreenTest : public LevelFlowTest {
 protected:
  void SetUp() override {
    LevelFlowTest::SetUp();
    nlohmann::json files = nlohmann::json::parse(FADE);
    engine::AssetStore::LoadTexts({{"fade_assets.json", files[0].dump()}, {"fade.json", files[1].dump()}});
    // The fade screen lives in the start scene, which stays loaded across levels.
    engine::SceneLoader::Register("Start", [this] {
      engine::GameObject::Create("Start root");
      fade = engine::AssetStore::Get<engine::Template>("fade")->Instantiate();
    });
  }
  float Cover() const {
    return fade->FindChild("Screen")->GetTransform().Position().y;
  }

  engine::GameObject* fade = nullptr;
};

TEST_F(FadeScreenTest, LoadsAreCoveredAtOnceAndUncoveredFromTheFrameAfterTheLevelExists) {
  StartFlow();
  std::vector<float> coverAtAfterLoad;
  WorldGraphManager::Level.AfterLoad.Add(
      [&](WorldGraphManager*, SceneHandle*, engine::Scene) { coverAtAfterLoad.push_back(Cover()); });
  Settle();
  ASSERT_EQ(coverAtAfterLoad.size(), 1u);
  EXPECT_EQ(coverAtAfterLoad[0], 1.0f);  // enabled covered, and still covered when L1 exists

  // The fade out has been pushed on the frame after the load; a second clears it fully.
  Steps(2, 0.6f);
  EXPECT_NEAR(Cover(), 0.0f, 1e-5f);

  // A reload covers at once, inside the call that begins the load.
  std::vector<float> coverAtBeforeLoad;
  WorldGraphManager::Level.BeforeLoad.Add(
      [&](WorldGraphManager*, SceneHandle*) { coverAtBeforeLoad.push_back(Cover()); });
  manager->ReloadLevel();
  Settle();
  ASSERT_EQ(coverAtBeforeLoad.size(), 1u);
  EXPECT_EQ(coverAtBeforeLoad[0], 1.0f);
  ASSERT_EQ(coverAtAfterLoad.size(), 2u);
  EXPECT_EQ(coverAtAfterLoad[1], 1.0f);
  Step(0.5f);
  EXPECT_GT(Cover(), 0.0f);
  EXPECT_LT(Cover(), 1.0f);
}

TEST_F(FadeScreenTest, DisabledFadeScreenNoLongerCovers) {
  StartFlow();
  Settle();
  Steps(3, 0.6f);
  fade->SetActive(false);
  manager->ReloadLevel();
  Settle();
  Steps(3, 0.6f);
  EXPECT_NEAR(Cover(), 0.0f, 1e-5f);
}

}  // namespace
