// What the front-end draws of the user interface, read back from ImGui's draw list without a
// window: an image naming a picture that does not exist shows the placeholder and is reported
// once by name; world-space widgets that stand on each other are drawn apart, each in one
// piece (its background and text together).
#include "app/shopfloor/ui_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "tests/app/imgui_frame.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::GameObject;
using namespace engine::ui;

// Any two of these differ by at least 1 summed over the channels, far beyond the 0.05 that SpanOf
// allows. MAGENTA is the placeholder's colour in the first test and just the "aside" widget's in
// the second.
const ImVec4 MAGENTA{1, 0, 1, 1}, RED{1, 0, 0, 1}, BLUE{0, 0, 1, 1}, GREEN{0, 1, 0, 1};

// Bounds in pixels, with y growing downwards. They start inside out, so the first matching vertex
// sets all four sides; with no match they stay that way.
struct Span {
  float top = FLT_MAX, bottom = -FLT_MAX, left = FLT_MAX, right = -FLT_MAX;
};

class UiDrawingTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    // The height agrees with the 600 that Draw passes, and the rows and distances expected below
    // are worked out from it.
    engine::PlatformInput::SetScreenSize(800, 600);
  }
  RectTransform* AddRect(GameObject* parent, const char* name, engine::Vector2 size) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
  }
  Image* AddImage(GameObject* parent, const char* name, std::string sprite, engine::Vector2 size = {100, 100}) {
    auto* image = AddRect(parent, name, size)->GetGameObject()->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    return image;
  }
  void Draw() { drawing.Draw(frame.DrawList(), frame.Font(), 600, 1.0f, 1.0f / 60); }
  // Where the vertices of about that colour lie.
  Span SpanOf(ImVec4 colour) const {
    Span s;
    for (const ImDrawVert& v : frame.DrawList().VtxBuffer) {
      ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
      // ImGui's anti-aliased shapes have an outer ring of vertices in the same colour at zero
      // alpha; the alpha test leaves those out of the bounds.
      if (c.w < 0.5f || std::abs(c.x - colour.x) + std::abs(c.y - colour.y) + std::abs(c.z - colour.z) > 0.05f)
        continue;
      s = {std::min(s.top, v.pos.y), std::max(s.bottom, v.pos.y), std::min(s.left, v.pos.x),
           std::max(s.right, v.pos.x)};
    }
    return s;
  }

  app_testing::ImGuiFrame frame;
  shopfloor::UiDrawing drawing;
};

TEST_F(UiDrawingTest, AnUnknownPictureShowsThePlaceholderAndIsReportedOnceByName) {
  GameObject* root = GameObject::Create("hud");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  AddImage(root, "Shelf Icon", "apple");
  AddImage(root, "Crate Icon", "no_such_picture");
  AddImage(root, "Tray Icon", "no_such_picture");
  AddImage(root, "Oven Icon", "another_one");
  Draw();
  // The second frame would bring the same errors again if names were not remembered between
  // frames. Within a frame, "Tray Icon" repeats the name already reported for "Crate Icon" and
  // adds nothing.
  Draw();
  EXPECT_EQ(
      log.Texts(engine::LogType::Error),
      (std::vector<std::string>{"No picture is named \"no_such_picture\": the image of Crate Icon shows a placeholder.",
                                "No picture is named \"another_one\": the image of Oven Icon shows a placeholder."}));
  EXPECT_EQ(drawing.MissingPictures(), (std::vector<std::string>{"no_such_picture", "another_one"}));
  EXPECT_GT(frame.VerticesOf(MAGENTA), 0) << "the placeholder";
}

TEST_F(UiDrawingTest, WorldWidgetsThatStandOnEachOtherAreDrawnApartInOnePiece) {
  GameObject* camera = GameObject::Create("camera");
  camera->GetTransform().SetPosition({0, 0, -10});
  auto* lens = camera->AddComponent<engine::Camera>();
  lens->SetOrthographic(true);
  lens->SetOrthographicSize(5);  // 60 pixels per world unit
  GameObject* canvas = GameObject::Create("world canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
  // At this scale a widget of 100 x 40 is 1 x 0.4 world units, which is 60 x 24 pixels on screen.
  canvas->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  GameObject* layer = GameObject::Create("layer", canvas);  // not a rectangle: widgets start below it
  auto widget = [&](const char* name, ImVec4 back, float x) {
    RectTransform* rect = AddRect(layer, name, {100, 40});
    rect->GetGameObject()->GetTransform().SetPosition({x, 0, 0});
    Image* image = AddImage(rect->GetGameObject(), "Background", "", {100, 40});
    // Anchored to the parent's corners with no size of its own, the background fills the widget;
    // this replaces the size given to AddImage.
    image->GetRectTransform()->SetAnchorMin({0, 0});
    image->GetRectTransform()->SetAnchorMax({1, 1});
    image->GetRectTransform()->SetSizeDelta({0, 0});
    image->SetColor({back.x, back.y, back.z, 1});
    return rect->GetGameObject();
  };
  widget("first", RED, 0);
  // 0.3 units are 18 pixels, less than the 60 of a widget's width, so this one overlaps the first
  // until it is moved.
  GameObject* second = widget("second", BLUE, 0.3f);
  auto* text = AddRect(second, "Label", {100, 40})->GetGameObject()->AddComponent<Text>();
  text->SetText("3/16");
  text->SetFontSize(30);
  text->SetColor({0, 1, 0, 1});
  // 3 units are 180 pixels, well past both others, so nothing pushes this one.
  widget("aside", MAGENTA, 3);

  Draw();
  Span first = SpanOf(RED), moved = SpanOf(BLUE), label = SpanOf(GREEN), aside = SpanOf(MAGENTA);
  // Filled shapes' inner vertices lie half a pixel inside their edges.
  EXPECT_NEAR(first.bottom - first.top, 23, 1) << "a widget 40 units tall";
  // The camera looks at y = 0, which is row 300, and half of the 24 pixels below it is row 312.
  EXPECT_NEAR(first.bottom, 312, 1) << "the first one keeps its place";
  // A smaller row is higher on the screen.
  EXPECT_LE(moved.bottom, first.top) << "the second one sits above it";
  EXPECT_GT(moved.bottom, first.top - 6) << "just above it";
  EXPECT_NEAR(moved.left - first.left, 18, 1) << "and does not move sideways";
  EXPECT_GE(label.top, moved.top - 1) << "its text moves with it";
  // A label left at its widget's old place, rows 288 to 312, would fail here, because the moved
  // background ends at about row 288 or higher.
  EXPECT_LE(label.bottom, moved.bottom + 1);
  EXPECT_NEAR(aside.bottom, first.bottom, 1) << "one clear of the others stays";
}

}  // namespace
