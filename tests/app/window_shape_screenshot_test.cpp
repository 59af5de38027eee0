// The game through windows of other shapes than the default 9:16 portrait: a wide 1280 x 720
// one, as a widened or maximised window is, and a narrow 400 x 960 one. The HUD's level box
// keeps its portrait size against the window's height (its reference rectangle fits the window
// whole) instead of growing with a wide window's width over the roof. Held to either end of
// the ground floor, in level 1 and in level 2 (a copy of the content whose world graph starts
// there), the player stands in view at that end and the view ends at the building's walls: no
// sky beside them under the roof.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/png_image.h"
#include "tests/app/run_process.h"
#include "tests/testing/repo_content.h"

namespace {
using app_testing::HueCount;
using app_testing::OfHue;
using app_testing::PngImage;
using app_testing::Quote;
namespace fs = std::filesystem;

// The last frame of a run from content in a window of that size, with its saves in data.
PngImage ShootAtSize(const fs::path& content, const app_testing::TempFolder& data, int width, int height,
                     const std::string& options) {
  const std::string png = (data.Path() / "shot.png").string();
  const auto r = app_testing::RunCommand(
      Quote(std::string(SHOPFLOOR_APP_TEST_DIR) + "/run_in_xvfb.sh") + " " + Quote(SHOPFLOOR_EXE) + " --content " +
      Quote(content.string()) + " --data-dir " + Quote((data.Path() / "saves").string()) + " --size " +
      std::to_string(width) + "x" + std::to_string(height) + " " + options + " --screenshot " + Quote(png));
  EXPECT_EQ(r.exitCode, 0) << r.out;
  PngImage image = app_testing::Load(png);
  EXPECT_TRUE(image.pixels) << r.out;
  EXPECT_EQ(image.width, width);
  return image;
}

// The first and last rows in the top third that hold at least ten pixels of the hue.
std::pair<int, int> RowsOf(const PngImage& image, float r, float g, float b) {
  int first = -1, last = -1;
  for (int y = 0; y < image.height / 3; ++y) {
    int hits = 0;
    for (int x = 0; x < image.width; ++x) hits += OfHue(image.At(x, y), r, g, b) ? 1 : 0;
    if (hits < 10) continue;
    if (first < 0) first = y;
    last = y;
  }
  return {first, last};
}

TEST(WindowShapeScreenshotTest, TheHudKeepsItsSizeAgainstTheWindowsHeight) {
  // The level box is 90 high, 30 from the top, on a 1080 x 1920 reference: on screen times the
  // smaller of the window's ratios to it.
  struct Case {
    int width, height;
  };
  const Case cases[] = {{540, 960}, {1280, 720}, {400, 960}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    app_testing::TempFolder data;
    PngImage image = ShootAtSize(testing_support::RepoContent(), data, c.width, c.height, "--seconds 2");
    ASSERT_TRUE(image.pixels);
    const float scale = std::min(c.width / 1080.0f, c.height / 1920.0f);
    // The box's colour as drawn over the sky.
    auto [top, bottom] = RowsOf(image, 0.2f, 0.275f, 0.47f);
    EXPECT_NEAR(top, 30 * scale, 2) << "level box's top";
    EXPECT_NEAR(bottom - top + 1, 90 * scale, 2) << "level box's height";
  }
}

TEST(WindowShapeScreenshotTest, HeldToEitherEndOfAWideOrNarrowWindowTheViewEndsAtTheWalls) {
  app_testing::TempFolder copy;
  const fs::path levelTwo = copy.Path() / "content";
  fs::copy(testing_support::RepoContent(), levelTwo, fs::copy_options::recursive);
  {
    const fs::path graph = levelTwo / "scene_flow" / "world_graph.json";
    nlohmann::json j = nlohmann::json::parse(std::ifstream(graph));
    j["assets"][0]["fields"]["_entryNode"]["_connection"]["asset"] = "scene_flow/handles/level_02/entry";
    std::ofstream(graph) << j.dump(1);
  }
  struct Case {
    const char* name;
    bool levelTwo;
    int width, height;
    bool right;
    int roofUnderside;  // the first row below the roof, as the view shows it
  };
  const Case cases[] = {
      {"level 1, wide, right", false, 1280, 720, true, 190},  {"level 1, wide, left", false, 1280, 720, false, 190},
      {"level 1, narrow, right", false, 400, 960, true, 250}, {"level 1, narrow, left", false, 400, 960, false, 250},
      {"level 2, wide, right", true, 1280, 720, true, 80},    {"level 2, wide, left", true, 1280, 720, false, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app_testing::TempFolder data;
    // A full push from the bottom middle toward that end, held for 9 s: at 5.5 units a second the
    // player reaches either end of the ground floor within 6 s.
    const int x = c.width / 2, y = c.height * 5 / 6, push = c.right ? 180 : -180;
    const std::string drag =
        std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(x + push) + "," + std::to_string(y);
    PngImage image = ShootAtSize(c.levelTwo ? levelTwo : testing_support::RepoContent(), data, c.width, c.height,
                                 "--seconds 9 --drag " + drag);
    ASSERT_TRUE(image.pixels);
    // The quarter of the picture on that end's side.
    const int from = c.right ? c.width * 3 / 4 : 0, to = c.right ? c.width : c.width / 4;
    EXPECT_GT(HueCount(image, 0.98f, 0.55f, 0.10f, from, c.roofUnderside, to, c.height), 400) << "player";
    EXPECT_LT(HueCount(image, 0.55f, 0.75f, 0.92f, from, c.roofUnderside, to, c.height), 20)
        << "sky past the building's end";
  }
}

}  // namespace
