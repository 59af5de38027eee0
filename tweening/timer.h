// A countdown built on a tween: ticks with the elapsed time on every update of its tween and
// calls its end callback when the tween completes. Timers started through the static Start
// come from a shared pool and go back to it after their end callback.
//
// A timer destroyed while running stops its tween silently first, so no callback reaches it.
#pragma once

#include <memory>

#include "engine/delegate.h"
#include "tweening/tween_handle.h"
#include "tweening/update_type.h"

namespace corvane::Tweening::Runtime {

class Timer {
 public:
  using TimerEndCallback = engine::Delegate<void(Timer& timer)>;
  using TimerTickCallback = engine::Delegate<void(Timer& timer, float elapsedTime)>;

  Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  // A new idle timer; a missing callback is replaced by one that does nothing.
  static std::unique_ptr<Timer> Create(float duration, TimerEndCallback onTimerEnded = {},
                                       TimerTickCallback onTimerTick = {}, UpdateType updateType = UpdateType::Update,
                                       bool ignoreTimescale = false);
  // Starts a pooled timer that returns to the pool after its end callback.
  static void Start(float duration, TimerEndCallback onTimerEnded = {}, TimerTickCallback onTimerTick = {},
                    UpdateType updateType = UpdateType::Update, bool ignoreTimescale = false);

  Timer& Init(float duration, UpdateType updateType, TimerEndCallback onTimerEnded, TimerTickCallback onTimerTick,
              bool ignoreTimescale);
  // False when already running.
  bool Start();
  // False when not running; stops the tween without the end callback.
  bool Stop();
  // Stop, then Start (both always run); true only when both succeeded.
  bool Restart();
  bool IsRunning() const;

  float Duration() const { return _duration; }
  // An error while the timer runs.
  void SetDuration(float duration);
  float ElapsedTime() const { return _elapsedTime; }

 private:
  void Tick(Tween& tween);
  void End();

  TimerEndCallback _onEnd;
  TimerTickCallback _onTick;
  float _duration = 0;
  TweenHandle _tweenHandle;
  bool _ignoreTimescale = false;
  UpdateType _updateType = UpdateType::Update;
  float _elapsedTime = 0;
  bool _pooled = false;  // returns to the pool after its end callback
};

}  // namespace corvane::Tweening::Runtime
