/*
 * Drives the UI event system with a simulated pointer and checks which objects react. At places
 * the pointer, may press or release it, and runs one frame, in which the events are delivered.
 * Clicker and Recorder write what they receive to a shared log, so a test compares one list for
 * both the receivers and the order. Buttons and sliders are checked through their own callbacks
 * instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui_fixture.h"

namespace {
using engine::GameObject;
using engine::PlatformInput;
using engine::Vector2;
using namespace engine::ui;

// Shared by all the handlers in a test, so it shows order across objects. SetUp empties it, or
// entries would carry over from the previous test.
std::vector<std::string> g_uiEvents;

// Logs the pointer events it receives, with its object's name.
class Clicker : public engine::Component,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData&) override { Log("click"); }

 protected:
  void Log(const std::string& what) { g_uiEvents.push_back(GetGameObject()->Name() + " " + what); }
};

// Adds the drag handlers to Clicker. The drag entry holds the horizontal movement cut to a whole
// number, for example "a drag 10".
class Recorder : public Clicker, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { Log("begin"); }
  void OnDrag(PointerEventData& e) override { Log("drag " + std::to_string(static_cast<int>(e.delta.x))); }
  void OnEndDrag(PointerEventData&) override { Log("end"); }
};

class UiEventsTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    g_uiEvents.clear();
    Step();  // the event system starts
  }
  // Adds an image but no handler, so a test decides which elements receive events.
  GameObject* Element(GameObject* parent, const char* name, engine::Rect r) {
    RectTransform* rect = AddRect(parent, name, r);
    rect->GetGameObject()->AddComponent<Image>();
    return rect->GetGameObject();
  }
  // The position is set before the button changes, so the press or release happens at the new
  // place. With no action the pointer only moves.
  void At(float x, float y, char action = 0) {
    PlatformInput::SetPointerPosition({x, y});
    if (action == 'p') PlatformInput::PressPointer();
    if (action == 'r') PlatformInput::ReleasePointer();
    Step();
  }
};

TEST_F(UiEventsTest, AClickIsAPressAndAReleaseOverTheSameReceiver) {
  Element(root, "a", {0, 0, 100, 100})->AddComponent<Clicker>();
  Element(root, "b", {200, 0, 100, 100})->AddComponent<Clicker>();
  At(50, 50, 'p');
  At(50, 50, 'r');
  At(50, 50, 'p');
  // The "up" still goes to "a", which took the press, and not to the element under the pointer.
  At(250, 50, 'r');  // released over another element: no click
  At(250, 50, 'p');
  At(260, 55, 'r');
  EXPECT_EQ(g_uiEvents, (std::vector<std::string>{"a down", "a up", "a click", "a down", "a up", "b down", "b up",
                                                "b click"}));
}

TEST_F(UiEventsTest, APressAndReleaseInOneFrameStillClicks) {
  Element(root, "a", {0, 0, 100, 100})->AddComponent<Clicker>();
  // Press and release both arrive before the single frame runs, and neither may be lost.
  PlatformInput::SetPointerPosition({10, 10});
  PlatformInput::PressPointer();
  PlatformInput::ReleasePointer();
  Step();
  EXPECT_EQ(g_uiEvents, (std::vector<std::string>{"a down", "a up", "a click"}));
}

TEST_F(UiEventsTest, TheTopmostElementReceivesTheEventAndParentsHandleForChildren) {
  GameObject* panel = Element(root, "panel", {0, 0, 300, 300});
  panel->AddComponent<Clicker>();
  Element(panel, "icon", {10, 10, 50, 50});  // no handler: its parent receives the events
  Element(root, "cover", {200, 200, 100, 100})->AddComponent<Clicker>();  // later sibling: on top
  At(20, 20, 'p');
  At(20, 20, 'r');
  // This point lies in both the panel and the cover, and only the cover reacts.
  At(250, 250, 'p');
  At(250, 250, 'r');
  EXPECT_EQ(g_uiEvents, (std::vector<std::string>{"panel down", "panel up", "panel click", "cover down", "cover up",
                                                "cover click"}));
}

TEST_F(UiEventsTest, AHigherSortingOrderWinsAndCanvasGroupsLetThePointerThrough) {
  Element(root, "low", {0, 0, 100, 100})->AddComponent<Clicker>();
  GameObject* overlay = GameObject::Create("overlay");
  overlay->AddComponent<RectTransform>();
  auto* top = overlay->AddComponent<Canvas>();
  top->SetSortingOrder(5);
  overlay->AddComponent<GraphicRaycaster>();
  // No frame has run since this canvas was made, so it is laid out by hand before elements are
  // added and hit.
  top->Layout();
  Element(overlay, "high", {0, 0, 100, 100})->AddComponent<Clicker>();
  At(50, 50, 'p');
  At(50, 50, 'r');
  // The overlay still covers "low", but the pointer now passes through it.
  overlay->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  At(50, 50, 'p');
  At(50, 50, 'r');
  EXPECT_EQ(g_uiEvents, (std::vector<std::string>{"high down", "high up", "high click", "low down", "low up",
                                                "low click"}));
}

TEST_F(UiEventsTest, DragsBeginPastTheThresholdAndSuppressTheClick) {
  // Each drag entry is the movement since the last frame, not since the press: 65 - 55 = 10, 90 -
  // 65 = 25, 300 - 90 = 210. The release frame still drags first, even outside the element, then
  // sends "up" before "end", with no click.
  Element(root, "a", {0, 0, 200, 200})->AddComponent<Recorder>();
  At(50, 50, 'p');
  At(55, 50);  // 5 pixels: below the default threshold of 10
  At(65, 50);  // 15 from the press
  At(65, 50);  // no movement, no drag event
  At(90, 50);
  At(300, 50, 'r');
  EXPECT_EQ(g_uiEvents, (std::vector<std::string>{"a down", "a begin", "a drag 10", "a drag 25", "a drag 210", "a up",
                                                "a end"}));
}

TEST_F(UiEventsTest, AReceiverDestroyedWhileHeldIsForgotten) {
  GameObject* a = Element(root, "a", {0, 0, 200, 200});
  a->AddComponent<Recorder>();
  At(50, 50, 'p');
  // Neither the later movement nor the release may reach the destroyed object, so the log ends at
  // "down".
  GameObject::Destroy(a);
  At(80, 50);
  At(80, 50, 'r');
  EXPECT_EQ(g_uiEvents, (std::vector<std::string>{"a down"}));
}

TEST_F(UiEventsTest, ButtonsClickOnlyWhileInteractable) {
  GameObject* go = Element(root, "ok", {0, 0, 100, 50});
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  button->onClick += [&] { ++clicks; };
  At(10, 10, 'p');
  At(10, 10, 'r');
  button->SetInteractable(false);
  At(10, 10, 'p');
  At(10, 10, 'r');
  // Switched on again so that the group above it is the only thing blocking the third try. Just
  // the first press counts.
  button->SetInteractable(true);
  root->AddComponent<CanvasGroup>()->SetInteractable(false);
  At(10, 10, 'p');
  At(10, 10, 'r');
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, SlidersFollowThePointerAndMoveTheirFill) {
  GameObject* go = Element(root, "slider", {100, 0, 200, 20});
  auto* slider = go->AddComponent<Slider>();
  // The fill stretches between its anchors, so the slider shows its value by moving the right
  // anchor.
  RectTransform* fill = AddRect(go, "fill", {0, 0, 0, 0}, {0, 0}, {1, 1});
  slider->SetFillRect(fill);
  slider->SetMaxValue(10);
  std::vector<float> values;
  slider->onValueChanged += [&](float v) { values.push_back(v); };
  // The slider spans x 100 to 300: (250 - 100) / 200 = 0.75, times the maximum of 10 gives 7.5.
  At(250, 10, 'p');  // three quarters along
  EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
  EXPECT_EQ(fill->AnchorMax(), (Vector2{0.75f, 1}));
  slider->SetWholeNumbers(true);  // 7.5 rounds half to even
  At(250, 10);
  At(500, 10, 'r');  // dragged past the end
  // The 8 appears once although the pointer stayed at 250 for another frame, so an unchanged value
  // is not reported again. Position 500 is held to the maximum.
  EXPECT_EQ(values, (std::vector<float>{7.5f, 8, 10}));
  // Held to the minimum of 0 and not reported, so the list keeps its three entries.
  slider->SetValueWithoutNotify(-3);
  EXPECT_EQ(slider->Value(), 0);
  EXPECT_EQ(values.size(), 3u);
}

}  // namespace
