// A world-canvas widget with an off-screen pointer, handed out by the world canvas for a target
// that the camera sees or not: off screen it stands inside the view at the edge nearest the
// target with its pointer beside its body, turned toward it; in view it stands over the
// target with the pointer as authored (its body moved in from the side of the view when it
// would cross it), also after going back to the pool from the edge. Crossing the edge of the
// view, the widget glides from one place to the other instead of jumping.
#include "game/ui/widgets/off_screen_pointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/ui/world_canvas/world_canvas_helper.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;
using namespace Game::Scripts::Runtime::UI;

constexpr float WIDTH = 540, HEIGHT = 960;

class OffScreenPointerTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    engine::PlatformInput::SetScreenSize(static_cast<int>(WIDTH), static_cast<int>(HEIGHT));
    GameObject* eye = GameObject::Create("camera");
    eye->GetTransform().SetPosition({0, 0, -10});
    camera = eye->AddComponent<engine::Camera>();
    GameObject* canvasObject = GameObject::Create("world canvas");
    canvasObject->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<engine::ui::Canvas>()->SetRenderMode(engine::ui::Canvas::RenderMode::WorldSpace);
    canvas = canvasObject->AddComponent<WorldCanvasHelper>();
    arrow = ArrowTemplate();
    target = GameObject::Create("tree");
    Step();
  }
  // The tutorial arrow's layout: a 300 x 70 widget standing on its anchor, its body lifted 40,
  // the pointer below the body at the bottom centre.
  static GameObject* ArrowTemplate() {
    GameObject* root = GameObject::Create("arrow");
    auto* rect = root->AddComponent<RectTransform>();
    rect->SetSizeDelta({300, 70});
    rect->SetPivot({0.5f, 0});
    auto* body = GameObject::Create("body", root)->AddComponent<RectTransform>();
    body->SetAnchorMin({0, 0});
    body->SetAnchorMax({1, 1});
    body->SetSizeDelta({0, 0});
    body->SetAnchoredPosition({0, 40});
    auto* pointer = GameObject::Create("pointer", root)->AddComponent<RectTransform>();
    pointer->SetAnchorMin({0.5f, 0});
    pointer->SetAnchorMax({0.5f, 0});
    pointer->SetSizeDelta({56, 56});
    pointer->SetAnchoredPosition({0, 14});
    root->AddComponent<OffScreenPointer>()->Setup(pointer, body, 0.02f);
    root->SetActive(false);
    return root;
  }
  OffScreenPointer* Show() { return canvas->GetAndLink<OffScreenPointer>(arrow, &target->GetTransform()); }
  static RectTransform* Part(OffScreenPointer* widget, const char* name) {
    return widget->GetGameObject()->FindChild(name)->GetComponent<RectTransform>();
  }
  Vector2 OnScreen(Vector3 world) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Every corner of the widget's parts lies in the view, at least margin pixels from its edges.
  void ExpectInView(OffScreenPointer* widget, float margin) const {
    for (const char* part : {"body", "pointer"})
      for (const Vector3& corner : Part(widget, part)->WorldCorners()) {
        Vector2 s = OnScreen(corner);
        EXPECT_GE(s.x, margin - 0.5f) << part;
        EXPECT_LE(s.x, WIDTH - margin + 0.5f) << part;
        EXPECT_GE(s.y, margin - 0.5f) << part;
        EXPECT_LE(s.y, HEIGHT - margin + 0.5f) << part;
      }
  }
  Vector3 PointsAt(OffScreenPointer* widget) const {
    return Part(widget, "pointer")->GetTransform().TransformDirection({0, -1, 0}).Normalized();
  }

  engine::Camera* camera = nullptr;
  WorldCanvasHelper* canvas = nullptr;
  GameObject* arrow = nullptr;
  GameObject* target = nullptr;
};

TEST_F(OffScreenPointerTest, OffToTheRightItStandsAtTheRightEdgeAndPointsRight) {
  target->GetTransform().SetPosition({20, 1, 0});
  OffScreenPointer* widget = Show();
  Step();
  ASSERT_TRUE(widget->IsAtEdge());
  ExpectInView(widget, 0.02f * HEIGHT);
  Vector2 at = OnScreen(widget->GetTransform().Position());
  EXPECT_NEAR(at.y, OnScreen({0, 1, 0}).y, 0.5f) << "at the target's height";
  EXPECT_GT(at.x, WIDTH * 0.5f);
  Vector3 points = PointsAt(widget);
  EXPECT_NEAR(points.x, 1, 1e-4f);
  RectTransform* body = Part(widget, "body");
  EXPECT_GT(OnScreen(Part(widget, "pointer")->GetTransform().Position()).x, OnScreen(body->WorldCorners()[3]).x)
      << "the pointer beside the body, on the target's side";
  EXPECT_LT(OnScreen(Part(widget, "pointer")->WorldCorners()[2]).x, WIDTH - 0.02f * HEIGHT + 0.5f);
}

TEST_F(OffScreenPointerTest, PastACornerOrBehindTheCameraItStaysInViewFacingTheTarget) {
  struct Case {
    const char* what;
    Vector3 at;
    Vector3 points;  // roughly
  };
  const Case cases[] = {
      {"past the bottom-left corner", {-30, -40, 0}, {-0.7f, -0.7f, 0}},
      {"far above", {0, 50, 0}, {0, 1, 0}},
      {"behind the camera, to its right", {3, 0, -20}, {1, 0, 0}},
  };
  OffScreenPointer* widget = Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    target->GetTransform().SetPosition(c.at);
    Step();
    ASSERT_TRUE(widget->IsAtEdge());
    ExpectInView(widget, 0.02f * HEIGHT);
    EXPECT_GT(Vector3::Dot(PointsAt(widget), c.points.Normalized()), 0.95f);
  }
}

TEST_F(OffScreenPointerTest, InViewNearTheEdgeTheBodyMovesInAndThePointerStaysOverTheTarget) {
  // x 3.1 at depth 10: in view, a dozen pixels from the right edge.
  target->GetTransform().SetPosition({3.1f, 0, 0});
  ASSERT_GT(OnScreen({3.1f, 0, 0}).x, WIDTH - 40);
  ASSERT_LT(OnScreen({3.1f, 0, 0}).x, WIDTH);
  OffScreenPointer* widget = Show();
  Step();
  EXPECT_FALSE(widget->IsAtEdge());
  RectTransform* body = Part(widget, "body");
  for (const Vector3& corner : body->WorldCorners()) EXPECT_LE(OnScreen(corner).x, WIDTH - 0.02f * HEIGHT + 0.5f);
  EXPECT_NEAR(OnScreen(Part(widget, "pointer")->GetTransform().Position()).x, OnScreen({3.1f, 0, 0}).x, 0.5f);
  EXPECT_NEAR(PointsAt(widget).y, -1, 1e-5f);
  target->GetTransform().SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(widget->GetTransform().Position(), (Vector3{0, 0, 0}));
  EXPECT_EQ(Part(widget, "pointer")->AnchoredPosition(), (Vector2{0, 14}));
}

TEST_F(OffScreenPointerTest, InViewItStandsOverTheTargetWithThePointerAsAuthored) {
  target->GetTransform().SetPosition({20, 1, 0});
  OffScreenPointer* widget = Show();
  Step();
  ASSERT_TRUE(widget->IsAtEdge());
  target->GetTransform().SetPosition({1, 1, 0});
  Step();
  EXPECT_FALSE(widget->IsAtEdge());
  Steps(static_cast<int>(OffScreenPointer::BLEND_SECONDS * 60) + 2);  // past the glide
  EXPECT_EQ(widget->GetTransform().Position(), (Vector3{1, 1, 0}));
  RectTransform* pointer = Part(widget, "pointer");
  EXPECT_EQ(pointer->AnchoredPosition(), (Vector2{0, 14}));
  EXPECT_NEAR(PointsAt(widget).y, -1, 1e-5f) << "pointing down at the target";

  // Back to the pool from the edge, then handed out for a target in view.
  target->GetTransform().SetPosition({20, 1, 0});
  Step();
  ASSERT_TRUE(widget->IsAtEdge());
  canvas->ReturnToPool(widget->GetGameObject());
  target->GetTransform().SetPosition({-1, 0, 0});
  OffScreenPointer* again = Show();
  ASSERT_EQ(again, widget);
  EXPECT_FALSE(again->IsAtEdge());
  EXPECT_EQ(pointer->AnchoredPosition(), (Vector2{0, 14}));
  EXPECT_NEAR(PointsAt(again).y, -1, 1e-5f);
}

TEST_F(OffScreenPointerTest, CrossingTheEdgeItGlidesInsteadOfJumping) {
  // The target walks into the view from the right, 0.02 a frame (under 2 pixels), and out again.
  target->GetTransform().SetPosition({3.7f, 1, 0});
  OffScreenPointer* widget = Show();
  Step();
  ASSERT_TRUE(widget->IsAtEdge());
  auto body = [&] {
    auto c = Part(widget, "body")->WorldCorners();
    return OnScreen((c[0] + c[2]) * 0.5f);
  };
  auto pointer = [&] { return OnScreen(Part(widget, "pointer")->GetTransform().Position()); };
  Vector2 lastBody = body(), lastPointer = pointer();
  float bodyStep = 0, pointerStep = 0;
  bool crossed = false;
  auto walk = [&](float from, float to) {
    const int frames = static_cast<int>(std::abs(to - from) / 0.02f);
    for (int i = 1; i <= frames; ++i) {
      target->GetTransform().SetPosition({from + (to - from) * static_cast<float>(i) / frames, 1, 0});
      bool wasAtEdge = widget->IsAtEdge();
      Step();
      crossed = crossed || wasAtEdge != widget->IsAtEdge();
      bodyStep = std::max(bodyStep, (body() - lastBody).Magnitude());
      pointerStep = std::max(pointerStep, (pointer() - lastPointer).Magnitude());
      lastBody = body();
      lastPointer = pointer();
    }
  };
  walk(3.7f, 2.2f);
  EXPECT_TRUE(crossed);
  EXPECT_FALSE(widget->IsAtEdge());
  EXPECT_NEAR(pointer().x, OnScreen({2.2f, 1, 0}).x, 0.5f) << "over the target once the glide is over";
  walk(2.2f, 3.7f);
  EXPECT_TRUE(widget->IsAtEdge());
  EXPECT_LT(bodyStep, 12.0f) << "the body's largest move in a frame, in pixels";
  EXPECT_LT(pointerStep, 16.0f) << "the pointer's largest move in a frame, in pixels";
}

}  // namespace
