/*
 * Turns authored flags into stop, reset and play steps, and routes manual calls to the latest
 * handle, so earlier tweens that are still running are out of their reach.
 */
#include "tweening/authoring/tween_runner_base.h"

namespace corvane::Tweening::Runtime {

// Init runs first if nothing has done so yet, and Play comes last so that Stop and Reset address
// the previous tween, not the new one.
void TweenRunnerBase::ExecuteAutoBehaviour(AutoBehaviour flags) {
  if (!_isInitialized) Init();
  if (HasFlag(flags, AutoBehaviour::Stop)) Stop();
  if (HasFlag(flags, AutoBehaviour::Reset)) ResetValues();
  if (HasFlag(flags, AutoBehaviour::Play)) Run_Internal();
}

void TweenRunnerBase::Run() { ExecuteAutoBehaviour(_onRun); }
void TweenRunnerBase::Stop() { GetHandle().StopIfAlive(false); }
void TweenRunnerBase::SetPause(bool isPaused) { GetHandle().SetPauseIfAlive(isPaused); }
void TweenRunnerBase::ResetValues() { GetHandle().ResetValuesIfAlive(); }

void TweenRunnerBase::StopAndReset() {
  Stop();
  ResetValues();
}

bool TweenRunnerBase::TryGetAliveTween(TweenRunnerBase& runner, ITween*& tween) {
  tween = runner.GetHandle().Value();
  return tween != nullptr;
}

void TweenRunnerBase::ForceRun(TweenRunnerBase& runner) {
  if (!runner._isInitialized) runner.Init();
  runner.Run_Internal();
}

void TweenRunnerBase::OnDestroy() { UnsubscribeAlive(); }

}  // namespace corvane::Tweening::Runtime
