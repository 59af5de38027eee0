// The player in level 1 through the window: a scripted drag on the floating stick walks the
// player right; the camera follows, so the player stays in the middle of the picture with the
// stick's base and knob under the finger. A copy of the content whose player can carry nothing
// keeps the full-stack label ("MAX") over the player's stack from the first frame. A copy whose
// player starts at the apple tree, which regrows fast, shows apples on the player's stack. Held
// right or left for 8 s the player walks to that end of the ground floor and stands there in
// view, and the view ends at the building's walls. Once the staircase is bought the player stays
// in view beside it: walking under it on the ground floor and climbing it through the upper floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "tests/app/png_image.h"
#include "tests/app/run_process.h"
#include "tests/testing/repo_content.h"

namespace {
using app_testing::Quote;
using app_testing::RunCommand;
using testing_support::RepoContent;

using app_testing::HueCount;
using app_testing::Load;
using app_testing::PngImage;

// Pixels brighter than level in every channel inside the rectangle.
int BrightCount(const PngImage& image, int level, int x0, int y0, int x1, int y1) {
  int hits = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x) {
      const unsigned char* p = image.At(x, y);
      if (p[0] > level && p[1] > level && p[2] > level) ++hits;
    }
  return hits;
}

// Sets _minCapacity of the player's UpgradeModule in level 1 of the copied content, through the
// overrides of the player rig's instance.
void LetThePlayerCarryNothing(const std::filesystem::path& content) {
  std::filesystem::path level = content / "scene_flow" / "scenes" / "level_01.json";
  nlohmann::json scene = nlohmann::json::parse(std::ifstream(level));
  int patched = 0;
  for (auto& object : scene["scene"]["objects"])
    if (object.value("name", "") == "Player Rig" && object.contains("instance")) {
      object["overrides"]["Player"]["UpgradeModule"]["_minCapacity"] = 0;
      ++patched;
    }
  ASSERT_EQ(patched, 1);
  std::ofstream(level) << scene.dump(1);
}

// Calls patch on every object of level 1 in the copied content; returns how many it changed.
int PatchLevel(const std::filesystem::path& content, const std::function<bool(nlohmann::json&)>& patch) {
  std::filesystem::path level = content / "scene_flow" / "scenes" / "level_01.json";
  nlohmann::json scene = nlohmann::json::parse(std::ifstream(level));
  int patched = 0;
  std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& object) {
    if (patch(object)) ++patched;
    if (object.contains("children"))
      for (auto& child : object["children"]) walk(child);
  };
  for (auto& object : scene["scene"]["objects"]) walk(object);
  std::ofstream(level) << scene.dump(1);
  return patched;
}

// The last frame of the game in a window on a virtual display, run from content with its saves in
// data and options; the picture is empty when the run failed or wrote none.
PngImage Shoot(const std::filesystem::path& content, const app_testing::TempFolder& data, const std::string& options) {
  const std::string png = (data.Path() / "shot.png").string();
  const auto r = RunCommand(Quote(std::string(SHOPFLOOR_APP_TEST_DIR) + "/run_in_xvfb.sh") + " " +
                            Quote(SHOPFLOOR_EXE) + " --content " + Quote(content.string()) + " --data-dir " +
                            Quote((data.Path() / "saves").string()) + " " + options + " --screenshot " + Quote(png));
  EXPECT_EQ(r.exitCode, 0) << r.out;
  PngImage image = Load(png);
  EXPECT_TRUE(image.pixels) << r.out;
  EXPECT_EQ(image.width, 540);
  return image;
}

TEST(PlayerScreenshotTest, ADragWalksThePlayerWithItsFullLabelAndTheStickUnderTheFinger) {
  app_testing::TempFolder data;
  std::filesystem::path content = data.Path() / "content";
  std::filesystem::copy(RepoContent().string(), content, std::filesystem::copy_options::recursive);
  LetThePlayerCarryNothing(content);
  // From the bottom middle to the right: a full push; held to the end of the run.
  PngImage image = Shoot(content, data, "--seconds 2 --drag 200,820,380,820");
  ASSERT_TRUE(image.pixels);

  // The player's uniform in the middle column, on the ground floor (lower half).
  EXPECT_GT(HueCount(image, 0.98f, 0.55f, 0.10f, 200, 480, 340, 880), 400) << "player";
  // The red "MAX" label just above the player.
  EXPECT_GT(HueCount(image, 0.86f, 0.16f, 0.16f, 190, 420, 350, 760), 300) << "full-stack label";
  // The knob (white) where the finger holds it, the base around it.
  EXPECT_GT(BrightCount(image, 200, 250, 770, 340, 870), 3000) << "stick knob";
}

TEST(PlayerScreenshotTest, ThePlayerAtTheAppleTreeCarriesApples) {
  app_testing::TempFolder data;
  std::filesystem::path content = data.Path() / "content";
  std::filesystem::copy(RepoContent().string(), content, std::filesystem::copy_options::recursive);
  // The player starts in the tree's zone; the tree regrows an apple every 0.2 s.
  int patched = PatchLevel(content, [](nlohmann::json& object) {
    if (object.value("name", "") == "Player Rig") {
      object["position"] = {7.5, 0, 0};
      return true;
    }
    if (object.contains("components"))
      for (auto& component : object["components"])
        if (component["type"] == "RestorableItems" && object.value("name", "") == "Apple Tree") {
          component["fields"]["_restoreDuration"] = 0.2;
          return true;
        }
    return false;
  });
  ASSERT_EQ(patched, 2);
  PngImage image = Shoot(content, data, "--seconds 3");
  ASSERT_TRUE(image.pixels);
  // Apple red on the stack in front of the player, below the tree's lowest apples.
  EXPECT_GT(HueCount(image, 0.86f, 0.12f, 0.12f, 280, 668, 350, 730), 250) << "apples on the stack";
  // The stack is full (five at the first capacity level): the "MAX" label is over it, lifted
  // above the tree's capacity panel where the two would overlap.
  EXPECT_GT(HueCount(image, 0.86f, 0.16f, 0.16f, 190, 440, 380, 640), 300) << "full-stack label";
}

TEST(PlayerScreenshotTest, HeldToEitherEndThePlayerStandsInViewAndTheViewEndsAtTheWalls) {
  // A full push from the start, held to the end of the run: at 5.5 units a second the player
  // reaches either end of the ground floor (x = -15 or 21) from x = -4.5 within 5 s. The camera
  // stops short of the ends, so the player stands off the middle, toward that end.
  struct Case {
    const char* drag;
    int playerFrom, playerTo;  // the columns the player's uniform is in
  };
  const Case cases[] = {{"200,820,380,820", 380, 540}, {"380,820,200,820", 0, 160}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    app_testing::TempFolder data;
    PngImage image = Shoot(RepoContent(), data, std::string("--seconds 8 --drag ") + c.drag);
    ASSERT_TRUE(image.pixels);
    EXPECT_GT(HueCount(image, 0.98f, 0.55f, 0.10f, c.playerFrom, 600, c.playerTo, 800), 400) << "player";
    // Under the roof (its underside at about y = 240) the building fills the picture: no sky
    // beside the back wall.
    EXPECT_LT(HueCount(image, 0.55f, 0.75f, 0.92f, 0, 240, 540, 800), 20) << "sky past the building's end";
  }
}

// Rows of the picture with pixels of the hue in columns [x0, x1): the first, the last and the
// longest run of rows without any in between.
struct RowSpan {
  int top = -1, bottom = -1, widestGap = 0;
};
RowSpan RowsOfHue(const PngImage& image, float r, float g, float b, int x0, int x1) {
  RowSpan span;
  for (int y = 0; y < image.height; ++y) {
    if (HueCount(image, r, g, b, x0, y, x1, y + 1) == 0) continue;
    if (span.bottom >= 0) span.widestGap = std::max(span.widestGap, y - span.bottom - 1);
    if (span.top < 0) span.top = y;
    span.bottom = y;
  }
  return span;
}

TEST(PlayerScreenshotTest, BesideTheStaircaseThePlayerShowsWhole) {
  app_testing::TempFolder data;
  std::filesystem::path content = data.Path() / "content";
  std::filesystem::copy(RepoContent().string(), content, std::filesystem::copy_options::recursive);
  // In 480 s the autopilot buys the staircase (at about 300 s) and the upper floor.
  const std::filesystem::path played = data.Path() / "played";
  const auto r = RunCommand(Quote(SHOPFLOOR_EXE) + " --headless --bot --seed 7 --seconds 480 --content " +
                            Quote(content.string()) + " --data-dir " + Quote(played.string()));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  struct Case {
    const char* what;
    float startX;
    const char* options;
  };
  // The steps run from x = 15 to 19. Standing under them on the ground floor; and pushed up and
  // right from their foot for a little under a second, then let go, so that the player stands
  // on them with its body across the upper floor's front edge.
  const Case cases[] = {{"under the staircase", 17, "--seconds 2"},
                        {"on the staircase", 14.6f, "--seconds 2.5 --drag 200,820,330,690,0.85"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(data.Path() / "saves");
    std::filesystem::copy(played, data.Path() / "saves", std::filesystem::copy_options::recursive);
    ASSERT_EQ(PatchLevel(content,
                         [&](nlohmann::json& object) {
                           if (object.value("name", "") != "Player Rig") return false;
                           object["position"] = {c.startX, 0, 0};
                           return true;
                         }),
              1);
    PngImage image = Shoot(content, data, c.options);
    ASSERT_TRUE(image.pixels);
    // The uniform in the middle columns, in one piece from its top to its bottom row: nothing
    // drawn across it.
    EXPECT_GT(HueCount(image, 0.98f, 0.55f, 0.10f, 200, 0, 340, image.height), 1000) << "player";
    const RowSpan rows = RowsOfHue(image, 0.98f, 0.55f, 0.10f, 200, 340);
    EXPECT_GT(rows.bottom - rows.top, 60) << "the player's height";
    EXPECT_LE(rows.widestGap, 2) << "rows " << rows.top << " to " << rows.bottom;
  }
}

}  // namespace
