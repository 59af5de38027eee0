// The player on the shipped levels: placed on each floor and walked with an arrow key held
// toward each of its ends, it ends standing on that floor at its end (or at the barrier of an
// area not bought yet), never below it: in the store as it starts and with every area bought.
// Its floor holes still drop it to the floor below.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/driver.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "game/characters/player/player_movement.h"
#include "game/interactions/openable/openable_content.h"
#include "game/saving/level_save_controller.h"
#include "scene_management/world_graph_manager.h"
#include "tests/testing/loaded_level.h"
#include "tests/testing/repo_content.h"
#include "tests/testing/store_purchases.h"

namespace {

namespace fs = std::filesystem;
using corvane::SceneManagement::Runtime::WorldGraphManager;
using engine::KeyCode;
using engine::Vector3;
using Game::Scripts::Runtime::Characters::PlayerMovement;
using Game::Scripts::Runtime::Interactions::Openable::OpenableContent;
using Game::Scripts::Runtime::Saving::LevelSaveController;

struct FloorWalk {
  const char* floor;
  Vector3 start;  // feet
  KeyCode key;
  float endX;  // where the player's centre stops: the floor's end or an area's barrier
};

class LevelFloorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dataDir = fs::temp_directory_path() / ("shopfloor-floors-" + std::to_string(rd()) + std::to_string(rd()));
  }
  void TearDown() override {
    for (KeyCode key : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::DownArrow})
      engine::PlatformInput::ReleaseKey(key);
    driver.reset();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }
  static std::string Level() { return testing_support::LoadedLevelName(); }
  void WaitFor(const std::string& level) { testing_support::StepUntilLevel(*driver, level); }
  // The game from the repo's content in a fresh folder, at level 1 or 2.
  void Launch(int level) {
    driver = std::make_unique<engine::Driver>(engine::DriverOptions{RepoContent(), dataDir, "Start"});
    driver->Start();
    ASSERT_TRUE(driver->StartupFailures().empty()) << driver->StartupFailures().front();
    WaitFor("Level_01");
    if (level == 2) {
      WorldGraphManager::TryLoadNextLevel();
      WaitFor("Level_02");
    }
  }
  static PlayerMovement* Player() {
    for (engine::GameObject* root : LevelSaveController::Instance()->GetGameObject()->GetScene().RootObjects())
      for (PlayerMovement* player : root->GetComponentsInChildren<PlayerMovement>()) return player;
    return nullptr;
  }
  // Every purchase but the last, which would complete the level.
  void BuyAllAreas(const std::vector<testing_support::StorePurchase>& order) {
    std::vector<OpenableContent*> contents;
    for (auto* object : LevelSaveController::Instance()->SavableObjects())
      if (auto* content = dynamic_cast<OpenableContent*>(object)) contents.push_back(content);
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
      for (OpenableContent* content : contents)
        if (content->GetGameObject()->Name() == order[i].spot) {
          ASSERT_TRUE(content->AddToOpenProgress(content->ProgressGoal() - content->CurrentProgress()));
          driver->Steps(5);
        }
    driver->Steps(60);  // the reveals play out
  }
  // Places the player, holds the key for 10 s of game time and checks where it stands.
  void Walk(const FloorWalk& walk) {
    SCOPED_TRACE(std::string(walk.floor) + (walk.key == KeyCode::LeftArrow ? ", walking left" : ", walking right"));
    PlayerMovement* player = Player();
    ASSERT_NE(player, nullptr);
    player->GetTransform().SetPosition(walk.start);
    driver->Steps(30);  // lands and settles
    engine::PlatformInput::PressKey(walk.key);
    float lowest = walk.start.y;
    for (int frame = 0; frame < 600; ++frame) {
      driver->Step();
      lowest = std::min(lowest, player->GetTransform().Position().y);
    }
    engine::PlatformInput::ReleaseKey(walk.key);
    driver->Steps(30);
    Vector3 at = player->GetTransform().Position();
    EXPECT_NEAR(at.x, walk.endX, 0.05f);
    EXPECT_NEAR(at.y, walk.start.y, 0.02f) << "left the floor";
    EXPECT_GT(lowest, walk.start.y - 0.02f) << "went below the floor on the way";
    EXPECT_TRUE(player->IsOnGround());
  }
  // Holds the stick down in a floor hole: the limit that keeps walks on a floor lets the
  // player drop to the floor below.
  void Drop(Vector3 hole, float floorBelow) {
    SCOPED_TRACE("dropping through the hole at x = " + std::to_string(hole.x));
    PlayerMovement* player = Player();
    ASSERT_NE(player, nullptr);
    player->GetTransform().SetPosition(hole);
    driver->Steps(30);
    engine::PlatformInput::PressKey(KeyCode::DownArrow);
    driver->Steps(60);
    engine::PlatformInput::ReleaseKey(KeyCode::DownArrow);
    driver->Steps(60);
    Vector3 at = player->GetTransform().Position();
    EXPECT_NEAR(at.x, hole.x, 0.05f);
    EXPECT_NEAR(at.y, floorBelow, 0.02f);
    EXPECT_TRUE(player->IsOnGround());
  }

  std::unique_ptr<engine::Driver> driver;
  fs::path dataDir;
};

constexpr KeyCode LEFT = KeyCode::LeftArrow;
constexpr KeyCode RIGHT = KeyCode::RightArrow;

// Level 1: the ground floor x -15..21 (y 0), the upper floor x -6..21 (y 4) with its barrier at
// x 18.4 until it is bought; the capsule's radius is 0.3.
TEST_F(LevelFloorsTest, LevelOneKeepsThePlayerOnEachFloor) {
  Launch(1);
  const FloorWalk asItStarts[] = {
      {"ground floor", {0, 0, 0}, RIGHT, 21},
      {"ground floor", {0, 0, 0}, LEFT, -15},
      {"upper floor", {10, 4, 0}, RIGHT, 18.0f},
      {"upper floor", {10, 4, 0}, LEFT, -6},
      {"upper floor by the stairs' top", {20, 4, 0}, RIGHT, 21},
      {"upper floor by the stairs' top", {20, 4, 0}, LEFT, 18.8f},
  };
  for (const FloorWalk& walk : asItStarts) Walk(walk);
  BuyAllAreas(testing_support::LevelOnePurchases());
  const FloorWalk bought[] = {
      {"bought: ground floor under the stairs", {18, 0, 0}, RIGHT, 21},
      {"bought: upper floor", {10, 4, 0}, RIGHT, 21},
      {"bought: upper floor", {10, 4, 0}, LEFT, -6},
  };
  for (const FloorWalk& walk : bought) Walk(walk);
  Drop({-4, 4, 0}, 0);
}

// Level 2: the ground floor x -15..25 (y 0), the second floor x -9..21 (y 4, barrier at 18.4),
// the top floor x -6.5..12 (y 8, barrier at -3.9).
TEST_F(LevelFloorsTest, LevelTwoKeepsThePlayerOnEachFloor) {
  Launch(2);
  const FloorWalk asItStarts[] = {
      {"ground floor", {0, 0, 0}, RIGHT, 25},
      {"ground floor", {0, 0, 0}, LEFT, -15},
      {"second floor", {10, 4, 0}, RIGHT, 18.0f},
      {"second floor", {10, 4, 0}, LEFT, -9},
      {"top floor by the stairs' top", {-5, 8, 0}, LEFT, -6.5f},
      {"top floor by the stairs' top", {-5, 8, 0}, RIGHT, -4.3f},
      {"top floor", {5, 8, 0}, RIGHT, 12},
      {"top floor", {5, 8, 0}, LEFT, -3.5f},
  };
  for (const FloorWalk& walk : asItStarts) Walk(walk);
  BuyAllAreas(testing_support::LevelTwoPurchases());
  const FloorWalk bought[] = {
      {"bought: second floor", {10, 4, 0}, RIGHT, 21},
      {"bought: second floor", {10, 4, 0}, LEFT, -9},
      {"bought: top floor", {5, 8, 0}, LEFT, -6.5f},
      {"bought: top floor", {5, 8, 0}, RIGHT, 12},
  };
  for (const FloorWalk& walk : bought) Walk(walk);
  Drop({10, 8, 0}, 4);
  Drop({-7.5f, 4, 0}, 0);
}

}  // namespace
