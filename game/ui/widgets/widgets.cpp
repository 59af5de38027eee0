/*
 * Runs several independent widgets: panel groups switched by type, a pop-up, a timed fill bar, a
 * canvas switch and a frame-rate label. The pop-up and the fill bar finish later than the call
 * that starts them: a tween's completion callback hands the pop-up back to WorldCanvasHelper, or
 * hides the bar and calls the caller's function. The frame-rate label instead runs a routine from
 * enable to disable.
 */
#include <cmath>

#include <fmt/format.h>

#include "engine/statics.h"
#include "engine/time.h"
#include "engine/type_registration.h"
#include "game/ui/widgets/canvas_widgets.h"
#include "game/ui/widgets/customer_request_panel.h"
#include "game/ui/widgets/interaction_progress.h"
#include "game/ui/widgets/text_widgets.h"
#include "game/ui/widgets/ui_upgrade_feedback.h"
#include "game/ui/world_canvas/world_canvas_helper.h"
#include "tweening/easing/ease_aggregator.h"
#include "tweening/i_tween.h"
#include "tweening/tween.h"

namespace Game::Scripts::Runtime::UI {

namespace tw = corvane::Tweening::Runtime;

ENGINE_REGISTER_TYPE(CustomerRequestPanel, "CustomerRequestPanel");
ENGINE_REGISTER_TYPE(SingleRequest, "SingleRequest");
ENGINE_REGISTER_TYPE(TutorialArrow, "TutorialArrow");
ENGINE_REGISTER_TYPE(UiUpgradeFeedback, "UiUpgradeFeedback");
ENGINE_REGISTER_TYPE(InteractionProgress, "InteractionProgress");
ENGINE_REGISTER_TYPE(CanvasDisabler, "CanvasDisabler");
ENGINE_REGISTER_TYPE(FPS_counter, "FPS_counter");

// CustomerRequestPanel

void CustomerRequestPanel::EnablePanel(PanelType panelType) {
  auto show = [](const engine::Ref<engine::GameObject>& group, bool on) {
    if (auto* o = group.Get()) o->SetActive(on);
  };
  // All three groups are set on each call, so the one shown before is switched off without
  // remembering which it was.
  show(_requestParent, panelType == PanelType::Request);
  show(_cashDeskParent, panelType == PanelType::CashDesk);
  show(_reactionParent, panelType == PanelType::Reaction);
}

void CustomerRequestPanel::SetRequest(const engine::Sprite* icon, std::int32_t currentValue, std::int32_t requestValue) {
  if (auto* image = _requestIcon.Get()) image->SetSprite(icon ? icon->Picture() : std::string());
  if (auto* text = _requestText.Get()) text->SetText(fmt::format("{0}/{1}", currentValue, requestValue));
}

// UiUpgradeFeedback

void UiUpgradeFeedback::Show(const std::string& text) {
  if (auto* t = _text.Get()) t->SetText(text);
  if (auto* start = _startStateTween.Get()) {
    // The start tween is run and completed within this call, so a reused pop-up does not begin
    // from where its last showing ended. The alive check covers a run that leaves no tween to
    // complete.
    tw::TweenRunnerBase::ForceRun(*start);
    tw::ITween* tween = nullptr;
    if (tw::TweenRunnerBase::TryGetAliveTween(*start, tween)) tween->Complete();
  }
  tw::TweenRunnerBase* showing = _showingTween.Get();
  // With no showing tween there is no completion to wait for, so the pop-up goes back at once
  // instead of staying linked.
  if (!showing) {
    OnShown();
    return;
  }
  // Set before the run, so that a tween completing immediately still finds its callback.
  showing->SetOnCompleteInternal(tw::TweenDelegates::CompleteCallback([this](tw::ITween&) { OnShown(); }));
  tw::TweenRunnerBase::ForceRun(*showing);
}

void UiUpgradeFeedback::OnShown() {
  if (WorldCanvasHelper* canvas = WorldCanvasHelper::Instance()) canvas->ReturnToPool(GetGameObject());
}

// InteractionProgress

void InteractionProgress::SetVisible(bool isVisible) {
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(isVisible);
}

void InteractionProgress::StartProgress(float duratiuon, std::function<void()> onComplete) {
  // A call during a running fill is dropped together with its onComplete, which is then never
  // called.
  if (_isFilling) return;
  _isFilling = true;
  _onComplete = std::move(onComplete);
  SetVisible(true);
  _fillTween = tw::Tween::Create(duratiuon);
  _fillTween.SetEase(tw::EaseAggregator::Linear())
      .AddOnUpdate([this](float progress) {
        if (auto* fill = _fill.Get()) fill->SetFillAmount(progress);
      })
      .AddOnComplete([this] {
        // The state is reset before the callback runs, so done may start the next fill. Moving
        // _onComplete into a local keeps that new call from replacing the function being executed.
        _isFilling = false;
        SetVisible(false);
        if (auto done = std::move(_onComplete)) done();
      })
      .Push(tw::UpdateType::Update);
}

void InteractionProgress::StopProgress() {
  if (!_isFilling) return;
  _isFilling = false;
  // A stopped fill drops its callback uncalled; only a completed one reports back.
  _onComplete = nullptr;
  _fillTween.StopIfAlive(false);
  SetVisible(false);
}

// CanvasDisabler

void CanvasDisabler::OnEnable() {
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(true);
}
void CanvasDisabler::OnDisable() {
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
}

// FPS_counter

namespace {
struct LastCounter {
  engine::Ref<FPS_counter> instance;
};
}  // namespace

FPS_counter* FPS_counter::Instance() { return engine::StaticState<LastCounter>().instance.Get(); }

void FPS_counter::Awake() {
  // The last counter to awake becomes Instance().
  engine::StaticState<LastCounter>().instance = engine::Ref<FPS_counter>(this);
  SetActive(false);
}

void FPS_counter::SetActive(bool isActive) {
  // Only the canvas is switched here; measuring starts and stops with OnEnable and OnDisable.
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(isActive);
}

void FPS_counter::OnEnable() { _fpsRoutine = StartRoutine(Measure()); }
void FPS_counter::OnDisable() { StopRoutine(_fpsRoutine); }

engine::Routine FPS_counter::Measure() {
  while (true) {
    int frames = engine::Time::FrameCount();
    double real = engine::Time::RealTime();
    co_await engine::Wait::Seconds(_frequency);
    // Divides by the time that really passed, not by _frequency, since a wait can overrun: 31
    // frames in 0.52 s give 59.6, shown as 60.
    double seconds = engine::Time::RealTime() - real;
    if (seconds <= 0) continue;
    double fps = std::nearbyint(static_cast<double>(engine::Time::FrameCount() - frames) / seconds);
    if (auto* text = _fpsText.Get()) text->SetText(fmt::format("{}", static_cast<long long>(fps)));
  }
}

}  // namespace Game::Scripts::Runtime::UI
