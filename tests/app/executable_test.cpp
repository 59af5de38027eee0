// Runs the built game: headless (SDL never started), and in a window on a virtual display
// with Mesa's software renderer, checking the screenshot of the preview store.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "tests/app/run_process.h"

namespace {
using app_testing::Quote;
using app_testing::RunCommand;

const std::string EXE = SHOPFLOOR_EXE;
// The content every suite runs with (CTest sets it), else the project's own.
std::string ContentDir() {
  const char* dir = std::getenv("SHOPFLOOR_CONTENT");
  return dir && *dir ? dir : SHOPFLOOR_CONTENT_DIR;
}
const std::string CONTENT = ContentDir();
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
                      Game(data, "--headless --frames 150"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("shopfloor: started headless, scenes: StorePreview"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("shopfloor: 1 s, frame 60,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("shopfloor: 2 s, frame 120,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("shopfloor: done after 150 frames, 2.50 s of game time"), std::string::npos) << r.out;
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

struct Image {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
  const unsigned char* At(int x, int y) const { return pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3; }
};

Image Load(const std::string& file) {
  Image image;
  int channels = 0;
  image.pixels.reset(stbi_load(file.c_str(), &image.width, &image.height, &channels, 3));
  return image;
}

// Share of the pixels whose colour is the given colour under some lighting: the same
// direction in RGB space, at 30% to 105% of its brightness.
double ShareOfHue(const Image& image, float r, float g, float b) {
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

double ShareOfExact(const Image& image, int r, int g, int b, int tolerance = 2) {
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
  Image image = Load(png);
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

TEST(ExecutableTest, QuitSignalEndsTheWindowedRunThroughTheApplicationQuit) {
  app_testing::TempFolder data;
  std::string png = (data.Path() / "quit.png").string();
  auto r = RunCommand("TERMINATE_AFTER='shopfloor: 1 s' " + Quote(XVFB) + " " + Game(data, "--screenshot " + Quote(png)));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("shopfloor: quit after "), std::string::npos) << r.out;
  Image image = Load(png);  // the picture is still written
  ASSERT_TRUE(image.pixels) << r.out;
  EXPECT_EQ(image.width, 540);
}

}  // namespace
