/*
 * Runs coroutines as entries in a list and resumes them when their waits are over. Start runs a
 * routine up to its first co_await; the awaiter calls Suspend, which records the wait in the
 * entry, and a later Resume pass of the frame loop finds it due. Waits on another routine are not
 * polled: Finish of the awaited entry resumes its waiters. A finished entry stays in the list
 * until Compact takes it out.
 */
#include "engine/routine.h"

#include "engine/component.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
  auto e = _entry.lock();
  return e && !e->finished;
}

bool Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<promise_type> h) {
  RoutineEntry& entry = *h.promise().entry;
  // Returning false carries on without suspending, so a wait on something already over costs no
  // frame.
  if (wait.kind == Wait::Kind::Routine && !wait.routine.IsRunning()) return false;
  if (wait.kind == Wait::Kind::Async && (!wait.async || wait.async->IsDone())) return false;
  World::Current().Routines().Suspend(entry, std::move(wait));
  return true;
}

bool Routine::promise_type::RoutineAwaiter::await_suspend(std::coroutine_handle<promise_type> h) {
  RoutineEntry& entry = *h.promise().entry;
  Component* host = entry.host.Get();
  Routine owned(child);
  child = nullptr;
  if (!host) return false;
  started = World::Current().Routines().Start(host, std::move(owned));
  // Start has already run the child up to its first wait; a child that ended there lets the parent
  // go straight on.
  if (!started.IsRunning()) return false;
  World::Current().Routines().Suspend(entry, Wait::For(started));
  return true;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : _entries)
    if (e->handle) {
      e->handle.destroy();
      e->handle = nullptr;
    }
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
  auto h = routine.Release();
  if (!h) return {};
  auto entry = std::make_shared<RoutineEntry>();
  entry->handle = h;
  entry->host = Ref<Component>(host);
  // Set before the first Resume, since the awaiters find their entry through the promise. Suspend
  // also searches _entries, so the entry must be listed by then.
  h.promise().entry = entry.get();
  _entries.push_back(entry);
  RoutineHandle handle(entry);
  Resume(*entry);
  return handle;
}

void RoutineScheduler::Suspend(RoutineEntry& entry, Wait wait) {
  entry.startFrame = Time::FrameCount();
  entry.endOfFrameNextFrame = _inEndOfFrame;
  switch (wait.kind) {
    case Wait::Kind::Seconds: entry.until = Time::ElapsedTime() + wait.seconds; break;
    case Wait::Kind::UnscaledSeconds: entry.until = Time::UnscaledTime() + wait.seconds; break;
    // Holds the step count so far: a wait begun at count 7 is due once ResumeFixedStep raises the
    // count to 8, since 7 < 8.
    case Wait::Kind::FixedStep: entry.until = static_cast<double>(_fixedSteps); break;
    case Wait::Kind::Routine:
      if (auto target = wait.routine.Entry()) {
        for (auto& e : _entries)
          if (e.get() == &entry) target->waiters.push_back(e);
      }
      break;
    default: break;
  }
  entry.wait = std::move(wait);
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
  if (entry.finished || !entry.handle) return;
  if (!entry.host) {
    Finish(entry);
    return;
  }
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  if (entry.handle.promise().error) {
    auto error = entry.handle.promise().error;
    entry.handle.promise().error = nullptr;
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      Log::Exception(e, entry.host.Get());
    }
    Finish(entry);
    return;
  }
  if (entry.finished || entry.handle.done()) Finish(entry);
}

void RoutineScheduler::Finish(RoutineEntry& entry) {
  if (entry.running) {
    entry.finished = true;  // destroyed once its current step returns
    return;
  }
  // A repeated Finish on an entry already torn down must not go on to the waiters again.
  bool wasFinished = entry.finished && !entry.handle;
  entry.finished = true;
  if (entry.handle) {
    auto h = entry.handle;
    entry.handle = nullptr;
    h.destroy();
  }
  if (wasFinished) return;
  auto waiters = std::move(entry.waiters);
  for (auto& w : waiters)
    if (auto waiter = w.lock())
      if (!waiter->finished && waiter->wait.kind == Wait::Kind::Routine) {
        waiter->wait = Wait{};
        Resume(*waiter);
      }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineEntry>& entry) {
  if (entry) Finish(*entry);
}

void RoutineScheduler::StopAll(const Component* host) {
  // The size is read anew each round, so a routine started by a waiter that Finish resumes is
  // checked too.
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    RoutineEntry& e = *_entries[i];
    if (!e.finished && (e.host.Get() == host || e.host.IsDangling())) Finish(e);
  }
}

void RoutineScheduler::ResumeFixedStep() {
  ++_fixedSteps;
  // Taken before the loop, so routines started by a resumed one are appended beyond n and left for
  // a later pass.
  std::size_t n = _entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *_entries[i];
    // A wait begun inside this step resumes at the next one.
    if (!e.finished && e.wait.kind == Wait::Kind::FixedStep && e.until < static_cast<double>(_fixedSteps)) Resume(e);
  }
}

void RoutineScheduler::ResumeAfterUpdate() {
  int frame = Time::FrameCount();
  std::size_t n = _entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *_entries[i];
    // startFrame is the frame the wait began in, so even Seconds(0) cannot end in that same frame.
    if (e.finished || e.startFrame >= frame) continue;
    bool ready = false;
    switch (e.wait.kind) {
      case Wait::Kind::NextFrame: ready = true; break;
      case Wait::Kind::Seconds: ready = Time::ElapsedTime() >= e.until; break;
      case Wait::Kind::UnscaledSeconds: ready = Time::UnscaledTime() >= e.until; break;
      case Wait::Kind::Until: ready = !e.wait.until || e.wait.until(); break;
      case Wait::Kind::Async: ready = !e.wait.async || e.wait.async->IsDone(); break;
      default: break;
    }
    if (ready) Resume(e);
  }
}

void RoutineScheduler::ResumeEndOfFrame() {
  int frame = Time::FrameCount();
  _inEndOfFrame = true;
  std::size_t n = _entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *_entries[i];
    if (e.finished || e.wait.kind != Wait::Kind::EndOfFrame) continue;
    // In frame 10, a wait begun before this pass ends in it; one begun inside the pass has the
    // flag set and ends in frame 11 at the earliest.
    if (e.endOfFrameNextFrame && e.startFrame >= frame) continue;
    Resume(e);
  }
  _inEndOfFrame = false;
}

void RoutineScheduler::Compact() {
  std::erase_if(_entries, [](const std::shared_ptr<RoutineEntry>& e) {
    if (!e->finished && !e->host) {
      if (e->handle) {
        e->handle.destroy();
        e->handle = nullptr;
      }
      e->finished = true;
    }
    // An entry whose coroutine is in the middle of a step stays, as Resume goes on using it after
    // the step returns.
    return e->finished && !e->running;
  });
}

}  // namespace engine
