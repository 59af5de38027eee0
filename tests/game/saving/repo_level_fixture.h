// A fixture that starts the game from the repo's content in a fresh data folder and steps until
// the first level stands with its level save controller. Launch() again is a relaunch on the
// same folder, which reads back what the last run saved.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/driver.h"
#include "engine/log.h"
#include "game/saving/level_save_controller.h"
#include "scene_management/world_graph_manager.h"
#include "tests/testing/repo_content.h"

namespace testing_support {

class RepoLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dataDir = std::filesystem::temp_directory_path() / ("shopfloor-level-" + std::to_string(rd()) + std::to_string(rd()));
  }
  void TearDown() override {
    driver.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  void Launch() {
    driver.reset();
    driver = std::make_unique<engine::Driver>(engine::DriverOptions{RepoContent(), dataDir, "Start"});
    driver->Start();
    ASSERT_TRUE(driver->StartupFailures().empty()) << driver->StartupFailures().front();
    Settle();
    ASSERT_NE(Game::Scripts::Runtime::Saving::LevelSaveController::Instance(), nullptr);
  }
  // Steps until no level is loading and one stands, then once more for its first frame.
  void Settle() {
    using corvane::SceneManagement::Runtime::WorldGraphManager;
    for (int i = 0; i < 120 && (WorldGraphManager::IsLoading() || !WorldGraphManager::Level.Loaded()); ++i) driver->Step();
    driver->Step();
  }

  engine::LogCapture log;
  std::unique_ptr<engine::Driver> driver;
  std::filesystem::path dataDir;
};

}  // namespace testing_support
