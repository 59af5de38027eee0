/*
 * Writes small content folders to a temporary place and checks which scene name the search for the
 * start scene returns. The scene with build index 0 wins, and an empty string means that none was
 * found.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/shopfloor/first_scene.h"
#include "tests/app/run_process.h"

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(FirstSceneTest, PicksTheSceneOfBuildIndexZero) {
  app_testing::TempFolder content;
  // Malformed JSON and a file without a scene lie beside the levels, and neither may stop the
  // search.
  Write(content.Path() / "a_broken.json", "{ not json");
  Write(content.Path() / "b_assets.json", R"({"assets": []})");
  Write(content.Path() / "levels/level_1.json", R"({"scene": {"name": "Level 1", "buildIndex": 1, "objects": []}})");
  Write(content.Path() / "levels/start.json", R"({"scene": {"name": "Start", "buildIndex": 0, "objects": []}})");
  EXPECT_EQ(shopfloor::FindFirstScene(content.Path()), "Start");
}

TEST(FirstSceneTest, NoneWithoutSuchAScene) {
  app_testing::TempFolder content;
  Write(content.Path() / "level.json", R"({"scene": {"name": "Level", "objects": []}})");
  EXPECT_EQ(shopfloor::FindFirstScene(content.Path()), "");
  // A folder that does not exist gives the same empty result, not an exception.
  EXPECT_EQ(shopfloor::FindFirstScene(content.Path() / "missing"), "");
}

}  // namespace
