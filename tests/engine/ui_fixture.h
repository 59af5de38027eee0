// A screen overlay canvas of 800 x 600 pixels with a raycaster, and a helper that adds
// rectangles to it.
#pragma once

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/ui.h"
#include "tests/testing/driver_fixture.h"

namespace ui_testing {

class UiTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    engine::PlatformInput::SetScreenSize(800, 600);
    root = engine::GameObject::Create("canvas");
    root->AddComponent<engine::ui::RectTransform>();
    canvas = root->AddComponent<engine::ui::Canvas>();
    root->AddComponent<engine::ui::GraphicRaycaster>();
    canvas->Layout();
  }
  // A rectangle with its pivot and anchors at the bottom-left corner unless given.
  engine::ui::RectTransform* AddRect(engine::GameObject* parent, const char* name, engine::Rect r,
                                  engine::Vector2 anchorMin = {0, 0}, engine::Vector2 anchorMax = {0, 0},
                                  engine::Vector2 pivot = {0, 0}) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* rect = go->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta({r.width, r.height});
    rect->SetAnchoredPosition({r.x, r.y});
    return rect;
  }
  engine::GameObject* root = nullptr;
  engine::ui::Canvas* canvas = nullptr;
};

inline void ExpectRect(const engine::Rect& actual, const engine::Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.width, expected.width, 1e-3);
  EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

}  // namespace ui_testing
