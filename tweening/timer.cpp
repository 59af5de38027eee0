/*
 * Measures time with a tween that has no modules: Start creates the tween, binds Tick to its
 * updates and End to its completion, and pushes it. The tween handle is the only record of whether
 * the timer runs, so IsRunning, Stop and SetDuration all go through it. The static Start draws on
 * a shared pool, to which End returns the timer.
 */
#include "tweening/timer.h"

#include <vector>

#include "engine/exceptions.h"
#include "engine/statics.h"

namespace corvane::Tweening::Runtime {
namespace {
// all owns the timers and free only points at them; the pointers stay valid when all grows because
// each timer has its own allocation.
struct TimerPool {
  std::vector<std::unique_ptr<Timer>> all;
  std::vector<Timer*> free;
};

TimerPool& Pool() {
  static TimerPool pool;
  return pool;
}

// Timers lost with a world that ended while they ran become free again.
const bool g_reset = [] {
  engine::Statics::OnReset([] {
    TimerPool& p = Pool();
    // Cleared before refilling, or timers already free would be listed twice and handed to two
    // users.
    p.free.clear();
    for (auto& t : p.all) p.free.push_back(t.get());
  });
  return true;
}();

void NoEnd(Timer&) {}
void NoTick(Timer&, float) {}
}  // namespace

Timer::~Timer() { _tweenHandle.StopIfAlive(false); }

std::unique_ptr<Timer> Timer::Create(float duration, TimerEndCallback onTimerEnded, TimerTickCallback onTimerTick,
                                     UpdateType updateType, bool ignoreTimescale) {
  auto timer = std::make_unique<Timer>();
  timer->Init(duration, updateType, std::move(onTimerEnded), std::move(onTimerTick), ignoreTimescale);
  return timer;
}

void Timer::Start(float duration, TimerEndCallback onTimerEnded, TimerTickCallback onTimerTick, UpdateType updateType,
                  bool ignoreTimescale) {
  TimerPool& p = Pool();
  if (p.free.empty()) {
    p.all.push_back(std::make_unique<Timer>());
    p.free.push_back(p.all.back().get());
  }
  Timer* timer = p.free.back();
  p.free.pop_back();
  timer->Init(duration, updateType, std::move(onTimerEnded), std::move(onTimerTick), ignoreTimescale);
  timer->_pooled = true;
  timer->Start();
}

Timer& Timer::Init(float duration, UpdateType updateType, TimerEndCallback onTimerEnded, TimerTickCallback onTimerTick,
                   bool ignoreTimescale) {
  _duration = duration;
  _updateType = updateType;
  _onEnd = onTimerEnded ? std::move(onTimerEnded) : TimerEndCallback(&NoEnd);
  _onTick = onTimerTick ? std::move(onTimerTick) : TimerTickCallback(&NoTick);
  _ignoreTimescale = ignoreTimescale;
  _tweenHandle = TweenHandle::Empty();
  _pooled = false;
  return *this;
}

bool Timer::Start() {
  if (IsRunning()) return false;
  TweenHandle handle = Tween::Create(_duration);
  handle.SetIgnoreTimescale(_ignoreTimescale)
      .AddOnUpdate(TweenDelegates::CastedUpdateCallback::Bind<&Timer::Tick>(this))
      .AddOnComplete(TweenDelegates::EmptyCompleteCallback::Bind<&Timer::End>(this));
  // Stored before the push, so IsRunning and Stop already refer to this tween when its first
  // callback arrives.
  _tweenHandle = std::move(handle);
  _tweenHandle.Push(_updateType);
  return true;
}

bool Timer::Stop() {
  if (!IsRunning()) return false;
  _tweenHandle.StopIfAlive(false);
  return true;
}

bool Timer::Restart() {
  // Kept as two statements because Stop() && Start() would skip the start of an idle timer.
  bool stopped = Stop();
  bool started = Start();
  return stopped && started;
}

bool Timer::IsRunning() const {
  Tween* tween = _tweenHandle.GetValue();
  return tween && !tween->Stopped();
}

void Timer::SetDuration(float duration) {
  if (IsRunning()) throw engine::InvalidOperationException("Can't set timer duration while it running");
  _duration = duration;
}

void Timer::Tick(Tween& tween) {
  _elapsedTime = tween.Time();
  _onTick(*this, _elapsedTime);
}

void Timer::End() {
  _onEnd(*this);
  if (_pooled) {
    // Done only after the callback: a timer freed earlier could be taken and initialised anew by a
    // Timer::Start inside that callback.
    _pooled = false;
    Pool().free.push_back(this);
  }
}

}  // namespace corvane::Tweening::Runtime
