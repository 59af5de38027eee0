#include <algorithm>
#include <random>
#include <stdexcept>

#include "tests/testing/alloc_counter.h"
#include "tests/tweening/tweening_fixture.h"
#include "tweening/easing/easing.h"
#include "tweening/engines/regular_engines.h"
#include "tweening/tween_pool.h"

namespace tweening_test {
namespace {

constexpr float DT = 1.0f / 60.0f;
using Strings = std::vector<std::string>;

float Cubic(float k) { return k * k * k; }

struct Probe;
// The probes of the running batch by tween, for callbacks that capture nothing.
std::vector<std::pair<const Tween*, Probe*>> g_probes;
Probe& ProbeOf(const Tween& t) {
  return *std::lower_bound(g_probes.begin(), g_probes.end(), std::make_pair(&t, static_cast<Probe*>(nullptr)))->second;
}

// What one tween of the random batch is and what it reported. The checks of each update
// compare the reported values with the tween's own state, computed here from its time.
struct Probe {
  enum class Form { Progress, ProgressAndRaw, Casted, Delegate, Stateless };

  TweenHandle handle;
  Tween* tween = nullptr;  // read in its callbacks only, while it runs
  float duration = 0, delay = 0;
  int cycles = 1;
  LoopType loopType = LoopType::None;
  TweenDelegates::Ease ease;
  Form form = Form::Progress;
  int pauseAt = -1, pauseFrames = 0;  // paused from that frame for that many frames
  bool pausesAtCycleEnd = false;      // pauses itself in the update that starts its second cycle

  const int* frame = nullptr;
  int lastFrame = -1;
  int lastLoop = 1;
  float lastTime = 0;
  float lastValue = 0;
  int updates = 0;
  int completions = 0;
  int completedAt = -1;
  int faults = 0;

  // The frame of its completion, stepping the rules of a tween at DT per frame: the delay
  // accumulates alone until it is reached, that frame's whole delta counts, a cycle ends when
  // Time / Duration reaches 1 and the next one starts from 0; a pause on the way adds its
  // frames.
  int ExpectedEnd() const {
    const int end = UnpausedEnd();
    return pauseAt > 0 && pauseAt <= end ? end + pauseFrames : end;
  }
  int UnpausedEnd() const {
    int f = 0, cycle = 1;
    float accumulated = 0, time = 0;
    bool started = delay <= 0;
    for (;;) {
      ++f;
      if (!started) {
        accumulated += DT;
        if (accumulated < delay) continue;
        started = true;
      }
      time += DT;
      if (time / duration >= 1.0f) {
        if (cycle >= cycles) return f;
        ++cycle;
        time = 0;
      }
    }
  }

  void Check(float value, float raw) {
    const Tween& t = *tween;
    const float expectedRaw = std::min(std::max(t.Time() / t.Duration(), 0.0f), 1.0f);
    const float k = t.Direction() < 0 ? 1.0f - expectedRaw : expectedRaw;
    faults += value != ease(k);
    faults += raw != expectedRaw || t.RawProgress() != expectedRaw;
    faults += *frame == lastFrame;  // once per frame at most
    // Within a cycle the time grows by one frame's delta per update; a new cycle starts at 0.
    if (*frame > 0 && updates > 0) faults += t.CurrentLoopCount() > lastLoop ? t.Time() != 0.0f : t.Time() != lastTime + DT;
    // From inside the update of its cycle end, while its engine has it out of its hot entry:
    // paused from the next frame on, as if from outside then.
    if (pausesAtCycleEnd && pauseAt < 0 && t.CurrentLoopCount() > lastLoop) {
      pauseAt = *frame + 1;
      tween->SetPause(true);
    }
    lastFrame = *frame;
    lastLoop = t.CurrentLoopCount();
    lastTime = t.Time();
    lastValue = value;
    ++updates;
  }
  void OnUpdate(ITween& t) { Check(static_cast<Tween&>(t).Progress(), static_cast<Tween&>(t).RawProgress()); }
  void OnComplete() {
    ++completions;
    completedAt = *frame;
  }
};

// Thousands of tweens of random lengths, delays, loop rules, eases and callback forms, some
// paused on the way (from outside, or by their own update at a cycle end), finish in random order over many frames on the per-frame engine. Every
// update reports the progress the tween's own time gives, in each frame at most once, with the
// time growing by exactly a frame's delta; every tween completes once, in the frame its rules
// give, on its final value; and a second batch, once the pools are warm, allocates nothing.
// With 20,000 tweens the engine also guesses which tweens end on the next step, to fetch them
// ahead.
class RandomBatchTest : public TweeningTest, public ::testing::WithParamInterface<int> {};

TEST_P(RandomBatchTest, ThousandsOfTweensFinishingInRandomOrderKeepEveryValue) {
  const int count = GetParam();
  auto& engine = dynamic_cast<UpdateEngine&>(Engine(UpdateType::Update));
  engine.Init(count);
  Step();  // the engines join the frame loop
  std::mt19937 random(26);
  auto uniform = [&random](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const TweenDelegates::Ease eases[] = {&Easing::Linear, Easing::easingFuncs()[1], Easing::easingFuncs()[12], &Cubic};

  int frame = 0;
  std::vector<Probe> probes(count);
  g_probes.reserve(count);
  auto runBatch = [&] {
    for (Probe& p : probes) {
      p = Probe();
      p.frame = &frame;
      p.duration = uniform(0.05f, 1.5f);
      p.delay = pick(4) == 0 ? uniform(0.01f, 0.3f) : 0.0f;
      p.loopType = static_cast<LoopType>(pick(3));
      p.cycles = p.loopType == LoopType::None ? 1 : 1 + pick(3);
      p.ease = eases[pick(4)];
      p.form = static_cast<Probe::Form>(pick(5));
      if (pick(5) == 0) {
        p.pauseAt = 1 + pick(30);
        p.pauseFrames = 1 + pick(20);
      } else if (p.cycles > 1 && pick(4) == 0) {
        p.pausesAtCycleEnd = true;
        p.pauseFrames = 1 + pick(20);
      }
    }
    frame = 0;
    g_probes.clear();
    for (Probe& p : probes) {
      p.handle = Tween::Create(p.duration, p.delay, p.cycles, p.loopType, p.ease, false);
      g_probes.emplace_back(p.handle.GetValue(), &p);
    }
    std::sort(g_probes.begin(), g_probes.end());
    for (Probe& p : probes) {
      TweenHandle& h = p.handle;
      p.tween = h.GetValue();
      Probe* probe = &p;
      switch (p.form) {
        case Probe::Form::Progress: h.AddOnUpdate([probe](float v) { probe->Check(v, probe->tween->RawProgress()); }); break;
        case Probe::Form::ProgressAndRaw: h.AddOnUpdate([probe](float v, float raw) { probe->Check(v, raw); }); break;
        case Probe::Form::Casted: h.AddOnUpdate([probe](Tween& t) { probe->Check(t.Progress(), t.RawProgress()); }); break;
        case Probe::Form::Delegate: h.AddOnUpdate(TweenDelegates::UpdateCallback::Bind<&Probe::OnUpdate>(probe)); break;
        case Probe::Form::Stateless:
          h.AddOnUpdate([](Tween& t) { ProbeOf(t).Check(t.Progress(), t.RawProgress()); });
          break;
      }
      h.AddOnComplete(TweenDelegates::EmptyCompleteCallback::Bind<&Probe::OnComplete>(probe)).Push(UpdateType::Update);
    }
    while (engine.RunningCount() > 0 && frame < 1000) {
      ++frame;
      for (Probe& p : probes) {
        if (frame == p.pauseAt) p.handle.SetPauseIfAlive(true);
        if (frame == p.pauseAt + p.pauseFrames) p.handle.SetPauseIfAlive(false);
      }
      Step(DT);
    }
  };

  runBatch();  // warms the pools, the tweens' lists and the engine
  std::size_t allocations = 0;
  {
    testing_support::AllocationCounter counter;
    runBatch();
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(engine.RunningCount(), 0);

  int faults = 0, wrongEnds = 0, wrongCompletions = 0, wrongFinalValues = 0, firstWrong = -1;
  for (std::size_t i = 0; i < probes.size(); ++i) {
    const Probe& p = probes[i];
    // None and Repeat end at the end of the curve, PingPong after an even count at its start.
    const bool atStart = p.loopType == LoopType::PingPong && p.cycles % 2 == 0;
    const bool wrong[] = {p.faults > 0, p.completedAt != p.ExpectedEnd(), p.completions != 1,
                          p.lastValue != p.ease(atStart ? 0.0f : 1.0f)};
    faults += wrong[0];
    wrongEnds += wrong[1];
    wrongCompletions += wrong[2];
    wrongFinalValues += wrong[3];
    if (firstWrong < 0 && (wrong[0] || wrong[1] || wrong[2] || wrong[3])) firstWrong = static_cast<int>(i);
  }
  EXPECT_EQ(faults, 0);
  EXPECT_EQ(wrongEnds, 0);
  EXPECT_EQ(wrongCompletions, 0);
  EXPECT_EQ(wrongFinalValues, 0);
  if (firstWrong >= 0) {
    const Probe& p = probes[static_cast<std::size_t>(firstWrong)];
    ADD_FAILURE() << "tween " << firstWrong << ": duration " << p.duration << ", delay " << p.delay << ", cycles "
                  << p.cycles << ", loop " << static_cast<int>(p.loopType) << ", form " << static_cast<int>(p.form)
                  << ", pause at " << p.pauseAt << " for " << p.pauseFrames << ": " << p.faults << " faults, "
                  << p.completions << " completions at " << p.completedAt << " (expected " << p.ExpectedEnd() << ")";
  }
}
INSTANTIATE_TEST_SUITE_P(Counts, RandomBatchTest, ::testing::Values(3000, 20000));

// A hot tween's only callback runs from the engine's record; what it changes on its tween
// takes effect as for any raise: the callback it adds waits for the next update, the one it
// removes (itself) still finishes this call, and the tween's time goes on without a gap.
std::vector<std::string>* g_calls = nullptr;
Tween* g_tween = nullptr;
void Second(float) { g_calls->push_back("second"); }
void First(float) {
  g_calls->push_back("first");
  if (g_calls->size() == 3) {
    g_tween->AddUpdated(&Second);
    g_tween->RemoveUpdated(Tween::UpdateEntry(std::in_place_index<2>, TweenDelegates::ProgressUpdateCallback(&First)));
  }
}
TEST_F(TweeningTest, AHotTweensCallbackChangesItsListForTheNextUpdate) {
  TweenHandle h = Tween::Create(1.0f);
  g_tween = h.GetValue();
  g_calls = &events;
  h.AddOnUpdate(&First).Push(UpdateType::Update);
  Steps(4, 0.125f);
  EXPECT_EQ(events, (Strings{"first", "first", "first", "second", "second"}));
  EXPECT_FLOAT_EQ(g_tween->Time(), 0.5f);
  g_calls = nullptr;
}

// A callback that changes itself when called is raised from the tween's list in every update,
// hot or not, so its state carries over cycle ends.
TEST_F(TweeningTest, AMutableCallbackKeepsItsStateAcrossCycleEnds) {
  int calls = 0;
  int* out = &calls;
  TweenHandle h = Tween::Create(1.0f, 0.0f, 3, LoopType::Repeat, &Easing::Linear, false);
  h.AddOnUpdate([n = 0, out](float) mutable { *out = ++n; }).Push(UpdateType::Update);
  Steps(12, 0.25f);  // three cycles of four updates, after the push's own
  EXPECT_EQ(calls, 13);
  EXPECT_FALSE(h.IsAlive());
}

// What a tween's update callback does to its own tween at the final update of its last cycle,
// and what the tween then shows, to that callback and to the callback of another tween that
// the same walk reaches after it (later), which may also act on it: an engine ends such a cycle
// by its own short path when the tween has no completion callback, which must come to what the
// full update does (the same tween with a completion callback that does nothing, from the
// start).
struct FinalUpdate {
  enum class Action { None, Stop, AddCompleted, AddCompletedThenStop, Complete, Update, LoopOnThenUpdate, Throw };
  Action action = Action::None;
  Action later = Action::None;
  TweenHandle handle;
  Strings log;
  bool done = false;
  bool laterDone = false;

  void Show(const char* who, float progress) {
    Tween* tween = handle.GetValue();
    if (!tween) {
      log.push_back(fmt::format("{} {} gone", who, progress));
      return;
    }
    log.push_back(fmt::format("{} {} completed {} stopped {} time {} raw {} progress {}", who, progress,
                              tween->IsCompleted(), tween->Stopped(), tween->Time(), tween->RawProgress(),
                              tween->Progress()));
  }
  void Act(Action a) {
    Tween* tween = handle.GetValue();
    auto added = [this] { log.push_back("completed"); };
    switch (a) {
      case Action::None: break;
      case Action::Stop: tween->Stop(false); break;
      case Action::AddCompleted: tween->AddCompleted(added); break;
      case Action::AddCompletedThenStop:
        tween->AddCompleted(added);
        tween->Stop(true);
        break;
      case Action::Complete: tween->Complete(); break;
      case Action::Update: tween->Update(0.25f, 0.25f); break;
      case Action::LoopOnThenUpdate:
        tween->SetLoopType(LoopType::Repeat);
        tween->SetMaxLoopCount(3);
        tween->Update(0.0f, 0.0f);
        break;
      case Action::Throw: throw std::runtime_error("thrown by an update callback");
    }
  }
  void OnUpdate(float progress) {
    Show("update", progress);
    if (progress < 1.0f || done) return;
    done = true;
    Act(action);
  }
  void OnLaterUpdate(float progress) {
    Show("later", progress);
    if (!done || laterDone || !handle.IsAlive()) return;
    laterDone = true;
    Act(later);
  }
};

TEST_F(TweeningTest, WhatTheFinalUpdatesCallbackDoesToItsTweenTakesEffectAsInTheFullUpdate) {
  using Action = FinalUpdate::Action;
  const Action actions[] = {Action::None,     Action::Stop,   Action::AddCompleted,    Action::AddCompletedThenStop,
                            Action::Complete, Action::Update, Action::LoopOnThenUpdate, Action::Throw};
  for (Action action : actions) {
    for (Action later : actions) {
      Strings outcome[2];
      for (int withCompletion = 0; withCompletion < 2; ++withCompletion) {
        FinalUpdate f;
        f.action = action;
        f.later = later;
        FinalUpdate* p = &f;
        // Pushed first, so the walk, which goes from the newest to the oldest, reaches it after.
        TweenHandle observer = Tween::Create(2.0f);
        observer.AddOnUpdate([p](float progress) { p->OnLaterUpdate(progress); }).Push(UpdateType::Update);
        TweenHandle h = Tween::Create(0.5f);
        f.handle = h;
        h.AddOnUpdate([p](float progress) { p->OnUpdate(progress); });
        if (withCompletion) h.AddOnComplete([] {});
        h.Push(UpdateType::Update);
        for (int frame = 0; frame < 6; ++frame) {
          try {
            Step(0.125f);
          } catch (const std::runtime_error& e) {
            f.log.push_back(e.what());
          }
          f.log.push_back(fmt::format("alive {}", h.IsAlive()));
        }
        observer.StopIfAlive(false);
        Step(0.125f);
        outcome[withCompletion] = f.log;
      }
      EXPECT_EQ(outcome[0], outcome[1]) << static_cast<int>(action) << " then " << static_cast<int>(later);
      if (action == Action::None && later == Action::None) {
        EXPECT_EQ(std::count(outcome[0].begin(), outcome[0].end(),
                             "update 1 completed true stopped false time 0.5 raw 1 progress 1"),
                  1);
        EXPECT_EQ(std::count(outcome[0].begin(), outcome[0].end(),
                             "later 0.25 completed true stopped true time 0.5 raw 1 progress 1"),
                  1);
      }
    }
  }
}

}  // namespace
}  // namespace tweening_test

namespace tweening_test {
namespace {

// A tween of a batch whose callbacks are all of one kind (so the walk steps them in one run)
// and that stops the tween pushed just before it, which the walk meets next.
struct Chained {
  TweenHandle handle;
  Chained* previous = nullptr;
  bool armed = false;
  int id = 0;
  Strings* calls = nullptr;
  void Hit() {
    calls->push_back(std::to_string(id));
    if (armed && previous) previous->handle.StopIfAlive(false);
  }
};

TEST_F(TweeningTest, ATweenStoppedByTheCallbackBeforeItInARunIsNotCalled) {
  std::vector<Chained> chain(5);
  for (int i = 0; i < 5; ++i) {
    Chained* c = &chain[static_cast<std::size_t>(i)];
    c->previous = i > 0 ? &chain[static_cast<std::size_t>(i - 1)] : nullptr;
    c->id = i;
    c->calls = &events;
    c->handle = Tween::Create(10.0f);
    c->handle.AddOnUpdate([c](float) { c->Hit(); }).Push(UpdateType::Update);
  }
  Step();
  events.clear();
  for (Chained& c : chain) c.armed = true;
  Step();  // newest first: 4 stops 3, 2 stops 1, 0 stops nothing
  EXPECT_EQ(events, (Strings{"4", "2", "0"}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(chain[static_cast<std::size_t>(i)].handle.IsAlive(), i % 2 == 0) << i;
}

}  // namespace
}  // namespace tweening_test
