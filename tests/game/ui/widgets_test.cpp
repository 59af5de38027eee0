/*
 * Drives small UI components in a stepped world and checks what they show: text, fill amount, and
 * which objects or canvases are on. Each test builds its objects by hand, hands them to the
 * component through Setup, then moves time on with Step or Steps where the behaviour depends on
 * it. TimedRunner stands in for the pop-up's animations, so its lifetime depends on a known number
 * of seconds. Results are read from the public state of the objects, and several checks come in
 * pairs, one just before a change is due and one after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/time.h"
#include "engine/type_registration.h"
#include "engine/ui/ui.h"
#include "game/ui/widgets/canvas_widgets.h"
#include "game/ui/widgets/customer_request_panel.h"
#include "game/ui/widgets/interaction_progress.h"
#include "game/ui/widgets/stockpile_capacity_panel.h"
#include "game/inventory/grid_stockpile.h"
#include "game/inventory/world_item.h"
#include "game/ui/widgets/ui_upgrade_feedback.h"
#include "game/ui/world_canvas/world_canvas_helper.h"
#include "tweening/tween.h"
#include "tweening/tween_handle.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::GameObject;
using namespace Game::Scripts::Runtime::UI;

namespace tw = corvane::Tweening::Runtime;

class WidgetsTest : public testing_support::DriverTest {};

// A runner playing a plain tween of the given length, forwarding its notifications.
class TimedRunner : public tw::TweenRunnerBase {
 public:
  // Length of the tween in seconds, read at each run, so a change takes effect from the next run.
  float seconds = 0.5f;
  int runs = 0;

 protected:
  void Init() override { MarkInitialized(); }
  tw::ITweenHandle<>& GetHandle() override { return _handle; }
  // Each run makes a new tween and keeps it in _handle, which GetHandle gives to the base class.
  // The subscription comes before Push so that the runner is already listening when the tween
  // starts to be updated.
  void Run_Internal() override {
    ++runs;
    _handle = tw::Tween::Create(seconds);
    Subscribe(*_handle.GetValue());
    _handle.Push(tw::UpdateType::Update);
  }
  // The handle may no longer hold a tween, or not hold one yet, in which case there is nothing to
  // unsubscribe from.
  void UnsubscribeAlive() override {
    if (tw::Tween* t = _handle.GetValue()) Unsubscribe(*t);
  }

 private:
  tw::TweenHandle _handle;
};

ENGINE_REGISTER_TYPE(TimedRunner, "TimedRunner");

TEST_F(WidgetsTest, AnUpgradePopUpShowsItsTextAndGoesBackToTheCanvasWhenShown) {
  GameObject* canvasObject = GameObject::Create("world canvas");
  canvasObject->AddComponent<engine::ui::RectTransform>();
  canvasObject->AddComponent<engine::ui::Canvas>()->SetRenderMode(engine::ui::Canvas::RenderMode::WorldSpace);
  auto* canvas = canvasObject->AddComponent<WorldCanvasHelper>();
  GameObject* popUp = GameObject::Create("pop-up");
  popUp->SetActive(false);
  popUp->AddComponent<engine::ui::RectTransform>();
  auto* text = popUp->AddComponent<engine::ui::Text>();
  auto* start = popUp->AddComponent<TimedRunner>();
  auto* showing = popUp->AddComponent<TimedRunner>();
  popUp->AddComponent<UiUpgradeFeedback>()->Setup(text, start, showing);
  GameObject* head = GameObject::Create("head");

  // popUp is the inactive template. The checks below use the instance handed out, not the
  // template.
  auto* shown = canvas->GetAndLink<UiUpgradeFeedback>(popUp, &head->GetTransform());
  ASSERT_NE(shown, nullptr);
  shown->Show("Capacity");
  EXPECT_EQ(shown->TextField()->GetText(), "Capacity");
  EXPECT_TRUE(canvas->IsLinked(shown->GetGameObject()));
  Steps(20);  // a third of a second: still showing
  EXPECT_TRUE(shown->GetGameObject()->ActiveSelf());
  // 40 steps in all, about 0.67 s: past the 0.5 s of one runner but short of the 1 s that two
  // runners in a row would take.
  Steps(20);
  EXPECT_FALSE(canvas->IsLinked(shown->GetGameObject()));
  EXPECT_FALSE(shown->GetGameObject()->ActiveSelf());
  // The instance is kept for reuse under the pools' parent instead of being destroyed.
  EXPECT_EQ(shown->GetGameObject()->Parent(), canvas->PoolsParent());
}

TEST_F(WidgetsTest, ARequestPanelShowsOneGroupAndTheCounts) {
  GameObject* root = GameObject::Create("bubble");
  root->SetActive(false);
  GameObject* request = GameObject::Create("request", root);
  GameObject* desk = GameObject::Create("desk", root);
  GameObject* reaction = GameObject::Create("reaction", root);
  auto* icon = GameObject::Create("icon", request)->AddComponent<engine::ui::Image>();
  auto* text = GameObject::Create("count", request)->AddComponent<engine::ui::Text>();
  auto* panel = root->AddComponent<CustomerRequestPanel>();
  panel->Setup(request, icon, text, desk, reaction);
  root->SetActive(true);

  engine::Sprite apple;
  apple.SetPicture("apple");
  panel->SetRequest(&apple, 2, 5);
  EXPECT_EQ(text->GetText(), "2/5");
  EXPECT_EQ(icon->Sprite(), "apple");
  // The groups exclude one another: turning on the desk group must also turn off the request
  // group, and the reaction group must stay off.
  panel->EnablePanel(CustomerRequestPanel::PanelType::CashDesk);
  EXPECT_FALSE(request->ActiveSelf());
  EXPECT_TRUE(desk->ActiveSelf());
  EXPECT_FALSE(reaction->ActiveSelf());
}

TEST_F(WidgetsTest, AnInteractionProgressFillsOnceAndHidesItsCanvas) {
  GameObject* o = GameObject::Create("progress");
  o->AddComponent<engine::ui::RectTransform>();
  auto* canvas = o->AddComponent<engine::ui::Canvas>();
  auto* fill = GameObject::Create("fill", o)->AddComponent<engine::ui::Image>();
  auto* progress = o->AddComponent<InteractionProgress>();
  progress->Setup(canvas, fill);
  // One step lets the component start; with no fill running, it has its canvas switched off.
  Step();
  EXPECT_FALSE(canvas->Enabled());

  int done = 0, ignored = 0;
  progress->StartProgress(1.0f, [&] { ++done; });
  progress->StartProgress(0.1f, [&] { ++ignored; });  // a fill runs: dropped
  EXPECT_TRUE(canvas->Enabled());
  // 30 steps of 1/60 s are half of the 1 s fill. The tolerance of 0.02 leaves room for about one
  // frame either way.
  Steps(30, 1.0f / 60.0f);
  EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.02f);
  // 70 steps in all, about 1.17 s, so the fill has ended. Both callbacks are counted to show that
  // the first ran once and the dropped one didn't run later.
  Steps(40, 1.0f / 60.0f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(ignored, 0);
  EXPECT_FALSE(canvas->Enabled());

  // A stop ends the fill without the callback.
  progress->StartProgress(1.0f, [&] { ++done; });
  Steps(10, 1.0f / 60.0f);
  progress->StopProgress();
  // Long enough for the whole 1 s fill to have ended had it gone on, so a count still at 1 proves
  // the callback was dropped and not just late.
  Steps(70, 1.0f / 60.0f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(progress->IsFilling());
  EXPECT_FALSE(canvas->Enabled());
}

TEST_F(WidgetsTest, TheFrameCounterShowsRealFramesPerRealSecondAtAnyTimeScale) {
  GameObject* o = GameObject::Create("fps");
  o->AddComponent<engine::ui::RectTransform>();
  auto* canvas = o->AddComponent<engine::ui::Canvas>();
  auto* text = GameObject::Create("text", o)->AddComponent<engine::ui::Text>();
  auto* counter = o->AddComponent<FPS_counter>();
  counter->Setup(canvas, 0.5f, text);
  EXPECT_EQ(FPS_counter::Instance(), counter);
  counter->SetActive(true);
  // At 20 times, 0.5 game seconds pass within two frames of 1/60 s (at 1 it would take 30).
  engine::Time::SetTimeScale(20);
  // The shown rate must come from real time: counting frames against scaled time would give 3
  // frames per game second here instead of 60.
  Steps(3, 1.0f / 60.0f);
  EXPECT_EQ(text->GetText(), "60");
  // Two real seconds at the new rate, so a measurement begun at the old rate has been replaced by
  // the time the text is read.
  Steps(60, 1.0f / 30.0f);
  EXPECT_EQ(text->GetText(), "30");
  engine::Time::SetTimeScale(1);
  // Disabled, the measurement stops.
  counter->SetEnabled(false);
  // One second is two measuring periods of 0.5 s, so a counter still running would have changed
  // the text to 60.
  Steps(60, 1.0f / 60.0f);
  EXPECT_EQ(text->GetText(), "30");
}

TEST_F(WidgetsTest, ACapacityPanelCountsOnlyWhileActiveAndCatchesUpWhenSetAgain) {
  namespace inv = Game::Scripts::Runtime::InventorySystem;
  GameObject* shelf = GameObject::Create("shelf");
  shelf->SetActive(false);
  auto* grid = shelf->AddComponent<inv::GridStockpile>();
  // 1 x 2 x 2 cells give the capacity of 4 that the panel shows after the slash.
  grid->Configure(inv::GridFillOrder::XYZ, {1, 2, 2}, {0.2f, 0.2f, 0.2f}, shelf);
  shelf->SetActive(true);
  GameObject* panelObject = GameObject::Create("panel");
  auto* text = GameObject::Create("count", panelObject)->AddComponent<engine::ui::Text>();
  auto* panel = panelObject->AddComponent<StockpileCapacityPanel>();
  panel->Setup(nullptr, text);
  // Setting the stockpile writes the text at once, without a step.
  panel->SetStickpile(nullptr, grid);
  EXPECT_EQ(text->GetText(), "0/4");
  auto item = [] { return GameObject::Create("apple")->AddComponent<inv::WorldItem>(); };
  grid->AddItem(item(), true);
  EXPECT_EQ(text->GetText(), "1/4");
  // While the panel is inactive the stockpile still takes items, but the text keeps its old count.
  panelObject->SetActive(false);
  grid->AddItem(item(), true);
  EXPECT_EQ(text->GetText(), "1/4");
  panelObject->SetActive(true);
  // The panel is given the same grid again, which makes it read the current count: two items, one
  // of them added while it was inactive.
  panel->SetStickpile(nullptr, grid);
  EXPECT_EQ(text->GetText(), "2/4");
}

}  // namespace
