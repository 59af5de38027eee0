// Routines: C++20 coroutines started on a component. A routine runs at once up to its first
// wait and is resumed by the frame loop when the wait is over; it dies with its host component
// (destroyed) or the host's object (deactivated). Disabling only the component does not stop it.
//
//   Routine Blink() { co_await Wait::Seconds(0.5f); ...; co_await Wait::NextFrame(); }
//   component->StartRoutine(Blink());
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/async_operation.h"
#include "engine/object.h"

namespace engine {

class Component;
struct RoutineEntry;
class Routine;

// A weak handle to a started routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineEntry> entry) : _entry(std::move(entry)) {}
  // True while the routine has neither finished nor been stopped.
  bool IsRunning() const;
  std::shared_ptr<RoutineEntry> Entry() const { return _entry.lock(); }
  bool operator==(const RoutineHandle& o) const { return Entry() == o.Entry(); }

 private:
  std::weak_ptr<RoutineEntry> _entry;
};

// What a routine waits for. A default Wait is one next-frame wait.
struct Wait {
  enum class Kind { NextFrame, Seconds, UnscaledSeconds, EndOfFrame, FixedStep, Until, Async, Routine };
  Kind kind = Kind::NextFrame;
  float seconds = 0;
  std::function<bool()> until;  // resumes when it returns true (checked from the next frame on)
  AsyncOperationPtr async;
  RoutineHandle routine;

  static Wait NextFrame() { return {}; }
  static Wait Seconds(float s) { Wait w; w.kind = Kind::Seconds; w.seconds = s; return w; }
  static Wait UnscaledSeconds(float s) { Wait w; w.kind = Kind::UnscaledSeconds; w.seconds = s; return w; }
  static Wait EndOfFrame() { Wait w; w.kind = Kind::EndOfFrame; return w; }
  static Wait FixedStep() { Wait w; w.kind = Kind::FixedStep; return w; }
  static Wait Until(std::function<bool()> done) { Wait w; w.kind = Kind::Until; w.until = std::move(done); return w; }
  static Wait While(std::function<bool()> busy) {
    return Until([busy = std::move(busy)] { return !busy(); });
  }
  static Wait For(AsyncOperationPtr op) { Wait w; w.kind = Kind::Async; w.async = std::move(op); return w; }
  static Wait For(RoutineHandle r) { Wait w; w.kind = Kind::Routine; w.routine = std::move(r); return w; }
};

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct WaitAwaiter {
      Wait wait;
      bool await_ready() const noexcept { return false; }
      bool await_suspend(std::coroutine_handle<promise_type> h);
      void await_resume() const noexcept {}
    };
    struct RoutineAwaiter {
      std::coroutine_handle<promise_type> child;
      RoutineHandle started;
      bool await_ready() const noexcept { return false; }
      bool await_suspend(std::coroutine_handle<promise_type> h);
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(Wait w) { return {std::move(w)}; }
    WaitAwaiter await_transform(RoutineHandle r) { return {Wait::For(std::move(r))}; }
    WaitAwaiter await_transform(AsyncOperationPtr op) { return {Wait::For(std::move(op))}; }
    RoutineAwaiter await_transform(Routine child) { return {child.Release(), {}}; }

    RoutineEntry* entry = nullptr;
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(o._h) { o._h = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_h) _h.destroy();
      _h = o._h;
      o._h = nullptr;
    }
    return *this;
  }
  ~Routine() {
    if (_h) _h.destroy();
  }
  Handle Release() {
    Handle h = _h;
    _h = nullptr;
    return h;
  }
  explicit operator bool() const { return static_cast<bool>(_h); }

 private:
  Handle _h;
};

struct RoutineEntry {
  Routine::Handle handle;
  Ref<Component> host;
  Wait wait;
  double until = 0;
  int startFrame = 0;
  bool endOfFrameNextFrame = false;
  bool running = false;
  bool finished = false;  // completed or stopped
  std::vector<std::weak_ptr<RoutineEntry>> waiters;
};

// The frame loop's routine scheduler. One per world.
class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineHandle Start(Component* host, Routine routine);
  void Stop(const std::shared_ptr<RoutineEntry>& entry);
  void StopAll(const Component* host);

  // Resume points of the frame loop.
  void ResumeFixedStep();
  void ResumeAfterUpdate();
  void ResumeEndOfFrame();
  void Compact();
  std::size_t Count() const { return _entries.size(); }
  bool InEndOfFrame() const { return _inEndOfFrame; }

  // Used by the awaiters.
  void Suspend(RoutineEntry& entry, Wait wait);

 private:
  void Resume(RoutineEntry& entry);
  void Finish(RoutineEntry& entry);
  std::vector<std::shared_ptr<RoutineEntry>> _entries;
  bool _inEndOfFrame = false;
  long long _fixedSteps = 0;
};

}  // namespace engine
