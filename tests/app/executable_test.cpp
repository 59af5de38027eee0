// Runs the built game: headless (SDL never started), and in a window on a virtual display
// with Mesa's software renderer, checking the screenshot of the preview store.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "tests/app/png_image.h"
#include "tests/app/json_file.h"
#include "tests/app/run_process.h"
#include "tests/testing/repo_content.h"

namespace {
using testing_support::RepoContent;
using app_testing::ReadJson;
using app_testing::Quote;
using app_testing::RunCommand;

const std::string EXE = SHOPFLOOR_EXE;
const std::string CONTENT = RepoContent().string();
const std::string XVFB = std::string(SHOPFLOOR_APP_TEST_DIR) + "/run_in_xvfb.sh";

std::string Game(const app_testing::TempFolder& data, const std::string& args) {
  // The preview store is the level these tests know the look of.
  return Quote(EXE) + " --content " + Quote(CONTENT) + " --scene StorePreview --data-dir " + Quote(data.Path().string()) +
         " " + args;
}

TEST(ExecutableTest, HeadlessRunsWithoutADisplay) {
  app_testing::TempFolder data;
  // A display driver that does not exist: any start of SDL's video would fail.
  auto r = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=no-such-driver " +
                      Game(data, "--headless --frames 1300"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("shopfloor: started headless, scenes: StorePreview"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("shopfloor: 0:10 of game time, scenes: StorePreview\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("shopfloor: 0:20 of game time, scenes: StorePreview\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("0:30"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("shopfloor: done after 1300 frames, 21.67 s of game time"), std::string::npos) << r.out;
  // A bounded run steps at full speed and says nothing about real time.
  EXPECT_EQ(r.out.find("real time"), std::string::npos) << r.out;
}

// Nothing but the user ends a headless run without --seconds or --frames: it plays in real
// time (unpaced, two wall seconds would be hours of game time and hundreds of autosaves).
TEST(ExecutableTest, UnboundedHeadlessRunKeepsToRealTime) {
  app_testing::TempFolder data;
  // Two wall seconds after the game says it runs in real time, an interrupt ends it.
  const std::string script = "out=$(mktemp); " + Game(data, "--headless") +
                             " >\"$out\" 2>&1 & pid=$!; "
                             "for i in $(seq 1 600); do grep -q 'running in real time' \"$out\" && break; sleep 0.1; done; "
                             "sleep 2; kill -INT $pid; wait $pid; code=$?; cat \"$out\"; rm -f \"$out\"; exit $code";
  auto r = RunCommand("bash -c " + Quote(script));
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("shopfloor: running in real time until stopped (Ctrl+C)"), std::string::npos) << r.out;
  auto quit = r.out.find("shopfloor: quit after ");
  ASSERT_NE(quit, std::string::npos) << r.out;
  auto at = r.out.find(" frames, ", quit);
  ASSERT_NE(at, std::string::npos) << r.out;
  // Game time never runs ahead of the wall clock (a slow machine may fall behind it).
  double gameSeconds = std::stod(r.out.substr(at + 9));
  EXPECT_GT(gameSeconds, 0.0) << r.out;
  EXPECT_LE(gameSeconds, 3.0) << r.out;
}

TEST(ExecutableTest, SecondsEndTheRunAndTheBotIsAccepted) {
  app_testing::TempFolder data;
  auto r = RunCommand(Game(data, "--headless --bot --seconds 1.5"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("shopfloor: done after 90 frames, 1.50 s of game time"), std::string::npos) << r.out;
}

TEST(ExecutableTest, BadStartsExplainThemselves) {
  app_testing::TempFolder data;
  struct Case {
    std::string command;
    int exitCode;
    const char* text;
  } cases[] = {
      {Quote(EXE) + " --frames", 2, "shopfloor: --frames needs a number"},
      {Quote(EXE) + " --headless --screenshot x.png", 2, "--screenshot needs a window"},
      {Quote(EXE) + " --headless --content " + Quote((data.Path() / "none").string()), 1,
       "shopfloor: content folder not found: "},
      {Game(data, "--headless --frames 1 --scene NoSuchScene"), 1, "NoSuchScene"},
  };
  for (const auto& c : cases) {
    auto r = RunCommand(c.command);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.command << "\n" << r.out;
    EXPECT_NE(r.out.find(c.text), std::string::npos) << r.out;
  }
}

TEST(ExecutableTest, HelpAndUsage) {
  auto help = RunCommand(Quote(EXE) + " --help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("usage: shopfloor [options]\n", 0), 0u) << help.out;
  for (const char* option : {"--headless", "--bot", "--debug-panel", "--data-dir", "--size", "--help"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  auto wrong = RunCommand(Quote(EXE) + " --fly");
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_EQ(wrong.out.rfind("shopfloor: unknown option '--fly'\nusage: shopfloor [options]\n", 0), 0u) << wrong.out;
}

// A data folder that cannot hold saves stops the start: one line naming it, exit code 1, and
// the game does not start (before, it was found at each save and the run ended with 0).
TEST(ExecutableTest, AnUnusableDataFolderStopsTheStart) {
  app_testing::TempFolder root;
  const auto file = root.Path() / "a-file";
  std::ofstream(file) << "x";
  const auto readOnly = root.Path() / "read-only";
  std::filesystem::create_directories(readOnly);
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                             std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                             std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  // Permissions do not bind the superuser; as root the read-only case runs as "nobody".
  const std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  struct Case {
    std::filesystem::path folder;
    std::string prefix;
    const char* reason;
  } cases[] = {
      {file, "", "it is not a folder"},
      {file / "saves", "", "Not a directory"},
      {readOnly, asUser, "Permission denied"},
      {readOnly / "below", asUser, "Permission denied"},
  };
  for (const auto& c : cases) {
    auto r = RunCommand(c.prefix + Quote(EXE) + " --content " + Quote(CONTENT) + " --headless --frames 1 --data-dir " +
                        Quote(c.folder.string()));
    EXPECT_EQ(r.exitCode, 1) << c.folder << "\n" << r.out;
    EXPECT_EQ(r.out, "shopfloor: data folder " + c.folder.string() + " is not usable: " + c.reason +
                         " (choose another with --data-dir DIR)\n");
  }
}

// Without --data-dir the saves go to $XDG_DATA_HOME/shopfloor, else ~/.local/share/shopfloor,
// and a second start resumes where the first one left off (the balance, the bought spots).
TEST(ExecutableTest, ProgressPersistsInTheDefaultDataFolder) {
  app_testing::TempFolder home;
  struct Case {
    std::string env;
    std::filesystem::path folder;
  } cases[] = {
      {"env XDG_DATA_HOME=" + Quote((home.Path() / "xdg").string()) + " HOME=" + Quote((home.Path() / "unused").string()),
       home.Path() / "xdg" / "shopfloor"},
      {"env -u XDG_DATA_HOME HOME=" + Quote((home.Path() / "user").string()),
       home.Path() / "user" / ".local" / "share" / "shopfloor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env);
    std::string game = c.env + " " + Quote(EXE) + " --content " + Quote(CONTENT) + " --headless --bot --seed 3 --report " +
                       Quote((home.Path() / "report.json").string()) + " --seconds ";
    // Long enough for the autopilot to buy the milk shelf with the first customers' money.
    auto first = RunCommand(game + "80");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(first.out.find("shopfloor: saves go to " + (c.folder / "saves").string() + "\n"), std::string::npos) << first.out;
    EXPECT_TRUE(std::filesystem::exists(c.folder / "saves" / "main" / "Progress.save"));
    nlohmann::json before = ReadJson(home.Path() / "report.json");
    ASSERT_FALSE(before["spots"].empty()) << before.dump(1);

    auto second = RunCommand(game + "1");
    ASSERT_EQ(second.exitCode, 0) << second.out;
    nlohmann::json after = ReadJson(home.Path() / "report.json");
    EXPECT_EQ(after["balance"]["opening"], before["balance"]["end"]);
    EXPECT_TRUE(after["spots"].empty()) << "a spot bought in the first run was offered again: " << after.dump(1);
  }
  EXPECT_FALSE(std::filesystem::exists(home.Path() / "unused"));
}

using app_testing::PngImage;
using app_testing::Load;

// Share of the pixels whose colour is the given colour under some lighting: the same
// direction in RGB space, at 30% to 105% of its brightness.
double ShareOfHue(const PngImage& image, float r, float g, float b) {
  const float len = std::sqrt(r * r + g * g + b * b);
  int hits = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const unsigned char* p = image.At(x, y);
      float pr = p[0] / 255.0f, pg = p[1] / 255.0f, pb = p[2] / 255.0f;
      float plen = std::sqrt(pr * pr + pg * pg + pb * pb);
      if (plen < 0.3f * len || plen > 1.05f * len) continue;
      float cosine = (pr * r + pg * g + pb * b) / (plen * len);
      if (cosine > 0.9985f) ++hits;
    }
  return static_cast<double>(hits) / (image.width * image.height);
}

double ShareOfExact(const PngImage& image, int r, int g, int b, int tolerance = 2) {
  int hits = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const unsigned char* p = image.At(x, y);
      if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance) ++hits;
    }
  return static_cast<double>(hits) / (image.width * image.height);
}

TEST(ExecutableTest, ScreenshotShowsThePreviewStore) {
  app_testing::TempFolder data;
  std::string png = (data.Path() / "shot.png").string();
  auto r = RunCommand(Quote(XVFB) + " " + Game(data, "--frames 120 --screenshot " + Quote(png)));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("shopfloor: started in a window, scenes: StorePreview"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("shopfloor: done after 120 frames"), std::string::npos) << r.out;
  PngImage image = Load(png);
  ASSERT_TRUE(image.pixels) << "no PNG at " << png << "\n" << r.out;
  EXPECT_EQ(image.width, 540);
  EXPECT_EQ(image.height, 960);

  // The camera's background (sky) shows exactly; the level's materials show lit.
  EXPECT_GT(ShareOfExact(image, 140, 191, 235), 0.02);
  struct Known {
    const char* name;
    float r, g, b;
  } known[] = {
      {"shelf red", 0.80f, 0.20f, 0.20f},
      {"producer green", 0.25f, 0.70f, 0.30f},
      {"cash desk blue", 0.20f, 0.35f, 0.80f},
      {"player yellow", 0.95f, 0.80f, 0.15f},
      {"back wall", 0.93f, 0.86f, 0.70f},
  };
  for (const auto& k : known) EXPECT_GT(ShareOfHue(image, k.r, k.g, k.b), 0.002) << k.name;
  // Not one flat colour: no colour covers more than half of the picture.
  EXPECT_LT(ShareOfExact(image, image.At(0, image.height - 1)[0], image.At(0, image.height - 1)[1],
                         image.At(0, image.height - 1)[2], 0),
            0.5);
}

// On a 1366 x 768 screen the default window keeps the phone's shape and fits; the debug panel
// sits on an opaque backing of its own (the store's light wall used to show through it).
TEST(ExecutableTest, DefaultWindowFitsA768PixelScreenAndTheDebugPanelIsOpaque) {
  app_testing::TempFolder data;
  std::string png = (data.Path() / "panel.png").string();
  // The start scene, with the level flow the panel controls.
  auto r = RunCommand("XVFB_SCREEN=1366x768x24 " + Quote(XVFB) + " " + Quote(EXE) + " --content " + Quote(CONTENT) +
                      " --data-dir " + Quote(data.Path().string()) + " --frames 30 --debug-panel --screenshot " + Quote(png));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  PngImage image = Load(png);
  ASSERT_TRUE(image.pixels) << r.out;
  EXPECT_EQ(image.width, 396);
  EXPECT_EQ(image.height, 704);
  // Beside the tabs (the last, ECONOMY, ends near x = 345) the panel shows its backing colour
  // alone, whatever the store behind it.
  int backing = 0, all = 0;
  for (int y = 12; y < 38; ++y)
    for (int x = 350; x < 362; ++x, ++all) {
      const unsigned char* p = image.At(x, y);
      if (std::abs(p[0] - 28) <= 2 && std::abs(p[1] - 31) <= 2 && std::abs(p[2] - 36) <= 2) ++backing;
    }
  EXPECT_GT(static_cast<double>(backing) / all, 0.95);
}

TEST(ExecutableTest, QuitSignalEndsTheWindowedRunThroughTheApplicationQuit) {
  app_testing::TempFolder data;
  std::string png = (data.Path() / "quit.png").string();
  auto r = RunCommand("TERMINATE_AFTER='shopfloor: saves go to' " + Quote(XVFB) + " " + Game(data, "--screenshot " + Quote(png)));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("shopfloor: quit after "), std::string::npos) << r.out;
  PngImage image = Load(png);  // the picture is still written
  ASSERT_TRUE(image.pixels) << r.out;
  EXPECT_EQ(image.width, 540);
}

}  // namespace
