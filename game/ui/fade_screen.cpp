/*
 * Covers the screen around level loads by playing one of two tweens through a single shared
 * handle. The level events drive it while it is enabled.
 */
#include "game/ui/fade_screen.h"

#include "core/delayed_calls/delayed_call.h"
#include "engine/type_registration.h"
#include "tweening/authoring/tweening_extentions.h"

namespace Game::Scripts::Runtime::UI {

using corvane::Tweening::Runtime::TweeningExtentions;

void FadeScreen::OnEnable() {
  _beforeLoad = Manager::Level.BeforeLoad.Subscribe<&FadeScreen::OnLevelBeforeLoad>(this);
  _afterLoad = Manager::Level.AfterLoad.Subscribe<&FadeScreen::OnLevelAfterLoad>(this);
  // The screen starts covered and waits for a level's AfterLoad, or a direct Hide, to be
  // uncovered.
  Show(true);
}

void FadeScreen::OnDisable() {
  _beforeLoad.Release();
  _afterLoad.Release();
}

void FadeScreen::OnLevelAfterLoad(Manager*, SceneHandle*, engine::Scene) {
  corvane::Common::Runtime::DelayedCall::WaitForFrame(this, [this] { Hide(false); });
}

void FadeScreen::Show(bool isInst) { Play(_fadeIn.Get(), isInst); }
void FadeScreen::Hide(bool isInst) { Play(_fadeOut.Get(), isInst); }

void FadeScreen::Play(corvane::Tweening::Runtime::TweenRunner* runner, bool isInst) {
  // Ends the running fade first, so fade-in and fade-out never compete; this happens even when
  // there is no runner to play.
  _handle.StopIfAlive(false);
  if (!runner) return;
  if (isInst)
    TweeningExtentions::ConstructTweenAndComplete(*runner, _handle, false);
  else
    TweeningExtentions::ConstructTweenAndPush(*runner, _handle, false);
}

ENGINE_REGISTER_TYPE(FadeScreen, "FadeScreen");

}  // namespace Game::Scripts::Runtime::UI
