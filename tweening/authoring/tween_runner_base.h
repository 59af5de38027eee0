// Runners: components that turn an authored tween description into a live tween when told to
// Run(), or by themselves when their object is enabled or disabled (the AutoBehaviour flags),
// bind their blackboard into the modules, push the tween and forward its notifications to
// authored events. Runners run their creation, enabling and disabling steps before ordinary
// components (execution order -100).
//
// Decisions:
// - ConstructTween is declared by each runner with its own handle type (TweenRunner: a
//   TweenHandle, TweenSequenceRunner: a TweenSequenceHandle), so building a tween never
//   allocates a handle object; the base reaches the last handle through GetHandle().
// - A runner that is destroyed while tweens it built still run unsubscribes from them; they run
//   on.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/fields.h"
#include "tweening/authoring/auto_behaviour.h"
#include "tweening/authoring/blackboard.h"
#include "tweening/authoring/tween_callback.h"
#include "tweening/i_tween_handle.h"
#include "tweening/update_type.h"

namespace corvane::Tweening::Runtime {

class TweenRunnerBase : public engine::Component {
 public:
  static constexpr int EXECUTION_ORDER = -100;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_updateType", &TweenRunnerBase::_updateType);
    f.Add("_blackboard", &TweenRunnerBase::_blackboard);
    f.Add("_onEnable", &TweenRunnerBase::_onEnable);
    f.Add("_onDisable", &TweenRunnerBase::_onDisable);
    f.Add("_onRun", &TweenRunnerBase::_onRun);
    f.Add("_playCallback", &TweenRunnerBase::_playCallback);
    f.Add("_startCallback", &TweenRunnerBase::_startCallback);
    f.Add("_completeCallback", &TweenRunnerBase::_completeCallback);
    f.Add("_pauseChangedCallback", &TweenRunnerBase::_pauseChangedCallback);
    f.Add("_updateCallback", &TweenRunnerBase::_updateCallback);
  }

  int ExecutionOrder() const override { return EXECUTION_ORDER; }

  // Runs the _onRun flags (by default: play a new tween).
  void Run();
  // Stops the current tween without notification, if it is alive.
  void Stop();
  void SetPause(bool isPaused);
  void ResetValues();
  void StopAndReset();

  static bool TryGetAliveTween(TweenRunnerBase& runner, ITween*& tween);
  static ITweenHandle<>& GetHandle(TweenRunnerBase& runner) { return runner.GetHandle(); }
  // Plays a new tween regardless of the flags.
  static void ForceRun(TweenRunnerBase& runner);
  // Rebuilds the caches from the current descriptions.
  static void ForceInit(TweenRunnerBase& runner) { runner.Init(); }

  UpdateType GetUpdateType() const { return _updateType; }
  void SetUpdateType(UpdateType updateType) { _updateType = updateType; }
  Blackboard& GetBlackboard() { return _blackboard; }
  AutoBehaviour OnEnableBehaviour() const { return _onEnable; }
  void SetOnEnableBehaviour(AutoBehaviour flags) { _onEnable = flags; }
  AutoBehaviour OnDisableBehaviour() const { return _onDisable; }
  void SetOnDisableBehaviour(AutoBehaviour flags) { _onDisable = flags; }
  AutoBehaviour OnRunBehaviour() const { return _onRun; }
  void SetOnRunBehaviour(AutoBehaviour flags) { _onRun = flags; }
  bool IsInitialized() const { return _isInitialized; }

  TweenCallback& TweenPlayed() { return _playCallback; }
  TweenCallback& TweenStarted() { return _startCallback; }
  TweenCallback& TweenCompleted() { return _completeCallback; }
  TweenCallback& TweenPauseChanged() { return _pauseChangedCallback; }
  TweenCallback& TweenUpdated() { return _updateCallback; }
  // Code callback run before TweenCompleted.
  void SetOnCompleteInternal(TweenDelegates::CompleteCallback callback) { _onCompleteInternal = std::move(callback); }

 protected:
  virtual void Init() = 0;
  virtual ITweenHandle<>& GetHandle() = 0;
  virtual void Run_Internal() = 0;

  void Awake() override { Init(); }
  void OnEnable() override { ExecuteAutoBehaviour(_onEnable); }
  void OnDisable() override { ExecuteAutoBehaviour(_onDisable); }
  void OnDestroy() override;

  void MarkInitialized() { _isInitialized = true; }
  void ExecuteAutoBehaviour(AutoBehaviour flags);

  // Forwards the tween's notifications to the runner's events.
  template <class T>
  void Subscribe(T& tween) {
    tween.AddStarted(TweenDelegates::StartCallback::Bind<&TweenRunnerBase::OnTweenStarted>(this));
    tween.AddUpdated(TweenDelegates::UpdateCallback::Bind<&TweenRunnerBase::OnTweenUpdated>(this));
    tween.AddPauseChanged(TweenDelegates::PauseStateChangedCallback::Bind<&TweenRunnerBase::OnTweenPauseChanged>(this));
    tween.AddCompleted(TweenDelegates::CompleteCallback::Bind<&TweenRunnerBase::OnTweenCompleted>(this));
  }
  template <class T>
  void Unsubscribe(T& tween) {
    tween.RemoveStarted(TweenDelegates::StartCallback::Bind<&TweenRunnerBase::OnTweenStarted>(this));
    tween.RemoveUpdated(TweenDelegates::UpdateCallback::Bind<&TweenRunnerBase::OnTweenUpdated>(this));
    tween.RemovePauseChanged(
        TweenDelegates::PauseStateChangedCallback::Bind<&TweenRunnerBase::OnTweenPauseChanged>(this));
    tween.RemoveCompleted(TweenDelegates::CompleteCallback::Bind<&TweenRunnerBase::OnTweenCompleted>(this));
  }
  // Unsubscribes from every tween built by this runner that is still alive.
  virtual void UnsubscribeAlive() = 0;
  // Keeps refs (references to the tweens built, subscribed) to those still alive, then adds
  // handle: a runner that is destroyed must leave none of them calling it.
  template <class H>
  static void Track(std::vector<H>& refs, const H& handle) {
    std::erase_if(refs, [](const H& h) { return !h.IsAlive(); });
    refs.push_back(handle);
  }
  template <class H>
  void UnsubscribeAll(std::vector<H>& refs) {
    for (H& h : refs)
      if (auto* t = h.GetValue()) Unsubscribe(*t);
    refs.clear();
  }

  UpdateType _updateType = UpdateType::Update;
  Blackboard _blackboard;
  AutoBehaviour _onEnable = AutoBehaviour::None;
  AutoBehaviour _onDisable = AutoBehaviour::Stop | AutoBehaviour::Reset;
  AutoBehaviour _onRun = AutoBehaviour::Play;
  TweenCallback _playCallback;
  TweenCallback _startCallback;
  TweenCallback _completeCallback;
  TweenCallback _pauseChangedCallback;
  TweenCallback _updateCallback;
  TweenDelegates::CompleteCallback _onCompleteInternal;

 private:
  void OnTweenStarted(ITween& tween) { _startCallback.Invoke(tween); }
  void OnTweenUpdated(ITween& tween) { _updateCallback.Invoke(tween); }
  void OnTweenPauseChanged(ITween& tween, bool) { _pauseChangedCallback.Invoke(tween); }
  void OnTweenCompleted(ITween& tween) {
    if (_onCompleteInternal) _onCompleteInternal(tween);
    _completeCallback.Invoke(tween);
  }

  bool _isInitialized = false;
};

}  // namespace corvane::Tweening::Runtime
