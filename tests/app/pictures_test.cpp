// The pictures the front-end draws from shapes: every good of the content names an icon, every
// picture the content names exists, and each stays inside its frame, in the middle square of a
// frame wider than tall.
#include "app/shopfloor/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/imgui_frame.h"
#include "tests/testing/repo_content.h"

namespace {

// What the content names: its sprites' pictures and the pictures images name, and the goods
// (item types) that name no icon.
struct ContentNames {
  std::set<std::string> pictures;
  std::vector<std::string> goodsWithoutIcon;
};

ContentNames ReadContent() {
  ContentNames names;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      const auto type = j.find("type");
      const bool typed = type != j.end() && type->is_string() && j.contains("fields");
      if (typed && *type == "Sprite") names.pictures.insert(j["fields"].value("picture", ""));
      if (typed && *type == "Image") names.pictures.insert(j["fields"].value("sprite", ""));
      if (typed && *type == "WorldItemType" && !j["fields"].contains("icon"))
        names.goodsWithoutIcon.push_back(j.value("id", "?"));
      for (auto& [key, value] : j.items()) walk(value);
    } else if (j.is_array()) {
      for (auto& value : j) walk(value);
    }
  };
  for (auto& e : std::filesystem::recursive_directory_iterator(testing_support::RepoContent()))
    if (e.path().extension() == ".json") walk(nlohmann::json::parse(std::ifstream(e.path())));
  names.pictures.erase("");
  return names;
}

// A good without an icon would show a blank square in the panels and bubbles.
TEST(PicturesTest, EveryGoodHasAnIconAndEveryPictureTheContentNamesIsDrawn) {
  ContentNames content = ReadContent();
  EXPECT_EQ(content.goodsWithoutIcon, std::vector<std::string>{});
  EXPECT_TRUE(content.pictures.count("apple")) << "the walk finds the content's pictures";
  for (const std::string& name : content.pictures) {
    app_testing::ImGuiFrame frame;
    EXPECT_TRUE(shopfloor::DrawPicture(frame.DrawList(), name, {{0, 100}, {100, 0}, {0, -100}}, {1, 1, 1, 1}))
        << "no picture is drawn for \"" << name << "\"";
    EXPECT_GT(frame.DrawList().VtxBuffer.Size, 0) << name;
  }
}

TEST(PicturesTest, APictureStaysInTheMiddleSquareOfItsFrame) {
  // A frame 200 wide and 100 tall with its origin (bottom-left) at (10, 120), y down on screen.
  const shopfloor::PictureFrame wide{{10, 120}, {200, 0}, {0, -100}};
  for (std::string_view name : shopfloor::PictureNames()) {
    if (name == "circle") continue;
    SCOPED_TRACE(std::string(name));
    app_testing::ImGuiFrame frame;
    ASSERT_TRUE(shopfloor::DrawPicture(frame.DrawList(), name, wide, {1, 1, 1, 1}));
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const ImDrawVert& v : frame.DrawList().VtxBuffer) {
      left = std::min(left, v.pos.x), right = std::max(right, v.pos.x);
      top = std::min(top, v.pos.y), bottom = std::max(bottom, v.pos.y);
    }
    // Anti-aliased edges reach a pixel beyond the shapes.
    EXPECT_GE(left, 60 - 1.5f);
    EXPECT_LE(right, 160 + 1.5f);
    EXPECT_GE(top, 20 - 1.5f);
    EXPECT_LE(bottom, 120 + 1.5f);
    EXPECT_GT(right - left, 40) << "fills a good part of the square";
  }
}

TEST(PicturesTest, TheCircleFillsTheWholeFrameAndColoursAreTinted) {
  app_testing::ImGuiFrame frame;
  ASSERT_TRUE(shopfloor::DrawPicture(frame.DrawList(), "circle", {{0, 50}, {200, 0}, {0, -50}}, {0.5f, 1, 0, 1}));
  float left = 1e9f, right = -1e9f;
  for (const ImDrawVert& v : frame.DrawList().VtxBuffer)
    left = std::min(left, v.pos.x), right = std::max(right, v.pos.x);
  EXPECT_NEAR(right - left, 200, 2.0f);
  EXPECT_GT(frame.VerticesOf({0.5f, 1, 0, 1}), 0) << "white times the tint";
  EXPECT_FALSE(shopfloor::DrawPicture(frame.DrawList(), "no such picture", {{0, 50}, {50, 0}, {0, -50}}, {1, 1, 1, 1}));
}

}  // namespace
