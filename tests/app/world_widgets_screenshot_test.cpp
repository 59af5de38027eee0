// The world-canvas widgets of level 1 through the window. In a copy of the content whose
// capacity panels have a pure blue backing: the apple shelf's panel shows the apple's picture
// (red between blue on its rows) at the start; with a player who can carry nothing standing at
// the milk crate, the full-stack label (pure green backing in the copy) keeps clear of the
// crate's panel, which stands at the same height. At the start the tutorial's first target,
// the apple tree, is off screen to the right: its arrow stands inside the window at the right
// edge, pointing that way. The widgets keep clear of the player's head (its cap and skin pure
// cyan in the copy) where the player stands at a fixture with a low panel (on the ground floor
// and on the upper floor) and on a purchasing spot while it pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/png_image.h"
#include "tests/app/run_process.h"
#include "tests/testing/repo_content.h"

namespace {
using app_testing::OfHue;
using app_testing::PngImage;
using app_testing::Quote;
namespace fs = std::filesystem;

class WorldWidgetsScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(testing_support::RepoContent(), content, fs::copy_options::recursive);
    SetBacking(content / "ui" / "capacity_panel.json", {0, 0, 1, 1});
  }
  // The colour of the template's child "Background".
  static void SetBacking(const fs::path& file, const std::vector<float>& colour) {
    nlohmann::json j = nlohmann::json::parse(std::ifstream(file));
    int patched = 0;
    for (auto& child : j["template"]["object"]["children"])
      if (child["name"] == "Background")
        for (auto& component : child["components"])
          if (component["type"] == "Image") {
            component["fields"]["color"] = colour;
            ++patched;
          }
    ASSERT_EQ(patched, 1) << file;
    std::ofstream(file) << j.dump(1);
  }
  // The colour of the named materials in a materials file.
  static void SetMaterials(const fs::path& file, const std::vector<std::string>& ids,
                           const std::vector<float>& colour) {
    nlohmann::json j = nlohmann::json::parse(std::ifstream(file));
    std::size_t patched = 0;
    for (auto& asset : j["assets"])
      if (std::find(ids.begin(), ids.end(), asset["id"].get<std::string>()) != ids.end()) {
        asset["fields"]["color"] = colour;
        ++patched;
      }
    ASSERT_EQ(patched, ids.size()) << file;
    std::ofstream(file) << j.dump(1);
  }
  // Calls patch on every object of level 1 in the copy.
  void PatchLevel(const std::function<void(nlohmann::json&)>& patch) {
    fs::path level = content / "scene_flow" / "scenes" / "level_01.json";
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(level));
    std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& object) {
      patch(object);
      if (object.contains("children"))
        for (auto& child : object["children"]) walk(child);
    };
    for (auto& object : scene["scene"]["objects"]) walk(object);
    std::ofstream(level) << scene.dump(1);
  }
  PngImage Screenshot(const std::string& run) {
    std::string png = (data.Path() / "shot.png").string();
    auto r =
        app_testing::RunCommand(Quote(std::string(SHOPFLOOR_APP_TEST_DIR) + "/run_in_xvfb.sh") + " " +
                                Quote(SHOPFLOOR_EXE) + " --content " + Quote(content.string()) + " --data-dir " +
                                Quote((data.Path() / "saves").string()) + " " + run + " --screenshot " + Quote(png));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find("No picture is named"), std::string::npos) << r.out;
    PngImage image = app_testing::Load(png);
    EXPECT_TRUE(image.pixels) << r.out;
    return image;
  }
  static bool Blue(const PngImage& image, int x, int y) { return OfHue(image.At(x, y), 0, 0, 1); }
  struct Hue {
    float r, g, b;
  };
  // How many pixels have the hue (count) and how many of them have a pixel of the other hue
  // within two pixels (the return value).
  static int Touching(const PngImage& image, Hue hue, Hue other, int* count) {
    int touching = 0;
    *count = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        if (!OfHue(image.At(x, y), hue.r, hue.g, hue.b)) continue;
        ++*count;
        bool touches = false;
        for (int dy = -2; dy <= 2 && !touches; ++dy)
          for (int dx = -2; dx <= 2 && !touches; ++dx) {
            int nx = x + dx, ny = y + dy;
            touches = nx >= 0 && ny >= 0 && nx < image.width && ny < image.height &&
                      OfHue(image.At(nx, ny), other.r, other.g, other.b);
          }
        if (touches) ++touching;
      }
    return touching;
  }

  app_testing::TempFolder data;
  fs::path content = data.Path() / "content";
};

TEST_F(WorldWidgetsScreenshotTest, TheAppleShelfsPanelShowsTheApple) {
  PngImage image = Screenshot("--frames 300");
  ASSERT_TRUE(image.pixels);
  // Apple red with the panel's blue on both sides on its row, a little way off.
  int inside = 0, panel = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      if (Blue(image, x, y)) ++panel;
      if (!OfHue(image.At(x, y), 0.88f, 0.12f, 0.12f)) continue;
      bool left = false, right = false;
      for (int d = 1; d <= 40; ++d) {
        left = left || (x - d >= 0 && Blue(image, x - d, y));
        right = right || (x + d < image.width && Blue(image, x + d, y));
      }
      if (left && right) ++inside;
    }
  EXPECT_GT(panel, 2000) << "a capacity panel shows";
  EXPECT_GT(inside, 100) << "apple red inside it";
}

TEST_F(WorldWidgetsScreenshotTest, TheFullStackLabelKeepsClearOfThePanelBesideIt) {
  SetBacking(content / "ui" / "max_label.json", {0, 1, 0, 1});
  float crate = 0;
  int found = 0;
  PatchLevel([&](nlohmann::json& object) {
    if (object.value("name", "") == "Milk Crate" && object.contains("position")) {
      crate = object["position"][0].get<float>();
      ++found;
    }
  });
  ASSERT_EQ(found, 1);
  PatchLevel([&](nlohmann::json& object) {
    if (object.value("name", "") != "Player Rig") return;
    object["position"] = {crate - 0.2f, 0, 0};
    object["overrides"]["Player"]["UpgradeModule"]["_minCapacity"] = 0;
  });
  PngImage image = Screenshot("--seconds 3");
  ASSERT_TRUE(image.pixels);
  // Drawn over a panel, the label's edge would meet the panel's blue: no label green with blue
  // within two pixels of it.
  int label = 0;
  int covered = Touching(image, {0, 1, 0}, {0, 0, 1}, &label);
  EXPECT_GT(label, 2000) << "the full-stack label shows";
  EXPECT_EQ(covered, 0) << "the label meets a panel";
}

TEST_F(WorldWidgetsScreenshotTest, AtTheStartTheTutorialArrowPointsRightFromTheRightEdge) {
  PngImage image = Screenshot("--frames 300");
  ASSERT_TRUE(image.pixels);
  // The arrow's yellow (its box and pointer), column by column.
  std::vector<int> yellow(static_cast<std::size_t>(image.width), 0);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (OfHue(image.At(x, y), 1, 0.78f, 0.15f)) ++yellow[static_cast<std::size_t>(x)];
  int right = image.width - 1;
  while (right > 0 && yellow[static_cast<std::size_t>(right)] == 0) --right;
  ASSERT_GT(right, image.width * 85 / 100) << "yellow near the right edge";
  EXPECT_LT(right, image.width - image.height / 100) << "kept inside by a margin";
  int box = *std::max_element(yellow.begin(), yellow.end());
  EXPECT_GT(box, image.height / 40) << "the arrow's box";
  // Its rightmost columns are a tip: far narrower than the box.
  EXPECT_LT(yellow[static_cast<std::size_t>(right - 3)], box / 3);
}

TEST_F(WorldWidgetsScreenshotTest, WidgetsKeepClearOfThePlayersHead) {
  // The player's cap, head and hands pure cyan; the price tags' backing pure green (the panels'
  // is blue).
  SetMaterials(content / "characters" / "player_materials.json", {"player_cap", "player_skin"}, {0, 1, 1});
  SetBacking(content / "ui" / "price_tag.json", {0, 1, 0, 1});
  struct Case {
    const char* fixture;  // the player starts at this object's x, less the offset
    float offset;
    float played;  // game seconds the autopilot plays headless before the picture
    Hue widget;    // the backing of the widget that shows there
  };
  // After 20 s the guided start is done and the milk shelf's spot (where the player spawns)
  // shows its price while the player pays in. After 480 s the upper floor is open: there the
  // camera stands at the floor's height, below the panels, so a panel as low as the crate's
  // would come down over the head at the flour sacks.
  const Case cases[] = {
      {"Milk Crate", 0.2f, 0, {0, 0, 1}}, {"Milk Shelf Spot", 0, 20, {0, 1, 0}}, {"Flour Sacks", 0.2f, 480, {0, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    fs::remove_all(data.Path() / "saves");
    if (c.played > 0) {
      auto r = app_testing::RunCommand(Quote(SHOPFLOOR_EXE) + " --headless --bot --seed 7 --seconds " +
                                       std::to_string(c.played) + " --content " + Quote(content.string()) +
                                       " --data-dir " + Quote((data.Path() / "saves").string()));
      ASSERT_EQ(r.exitCode, 0) << r.out;
    }
    nlohmann::json at;
    int found = 0;
    PatchLevel([&](nlohmann::json& object) {
      if (object.value("name", "") == c.fixture && object.contains("position")) {
        at = object["position"];
        ++found;
      }
    });
    ASSERT_EQ(found, 1);
    nlohmann::json player = {at[0].get<float>() - c.offset, at[1].get<float>(), 0};
    nlohmann::json start;
    PatchLevel([&](nlohmann::json& object) {
      if (object.value("name", "") != "Player Rig") return;
      start = object["position"];
      object["position"] = player;
    });
    PngImage image = Screenshot("--seconds 3");
    ASSERT_TRUE(image.pixels);
    int head = 0;
    int covered = Touching(image, {0, 1, 1}, c.widget, &head);
    int widget = app_testing::HueCount(image, c.widget.r, c.widget.g, c.widget.b, 0, 0, image.width, image.height);
    EXPECT_GT(head, 600) << "the player's head shows";
    EXPECT_GT(widget, 2000) << "the widget shows";
    EXPECT_EQ(covered, 0) << "the widget meets the player's head";
    PatchLevel([&](nlohmann::json& object) {
      if (object.value("name", "") == "Player Rig") object["position"] = start;
    });
  }
}

}  // namespace
