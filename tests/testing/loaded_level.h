// The level the world graph has loaded, and stepping a game until a given one has, for the
// tests that start the game from the repo's content and move between its levels.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/driver.h"
#include "game/saving/level_save_controller.h"
#include "scene_management/world_graph_manager.h"

namespace testing_support {

// The loaded level's name; "(loading)" while a level loads or none has.
inline std::string LoadedLevelName() {
  using corvane::SceneManagement::Runtime::WorldGraphManager;
  auto* handle = WorldGraphManager::Level.Handle();
  return handle && WorldGraphManager::Level.Loaded() && !WorldGraphManager::IsLoading() ? handle->Name()
                                                                                        : std::string("(loading)");
}

// Steps the game (up to 20 s of game time) until level has loaded, then one frame more, so the
// level's save controller runs.
inline void StepUntilLevel(engine::Driver& driver, const std::string& level) {
  for (int i = 0; i < 400 && LoadedLevelName() != level; ++i) driver.Step(0.05f);
  ASSERT_EQ(LoadedLevelName(), level);
  driver.Step();
  ASSERT_NE(Game::Scripts::Runtime::Saving::LevelSaveController::Instance(), nullptr);
}

}  // namespace testing_support
