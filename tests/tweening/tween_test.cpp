/*
 * Steps single tweens by chosen amounts of time and compares the order of their callbacks, their
 * times and their module values with exact expectations. The usual path is to create a tween
 * through its handle, attach modules and callbacks, push it and step the fixture; Record and the
 * recording modules write what happens into events. A push without a delay already raises the
 * start and one update at time 0, so tests interested in later steps clear events after it.
 * Modules given the scratch list keep their notes out of events.
 */
#include <limits>

#include "tests/tweening/tweening_fixture.h"
#include "tweening/easing/easing.h"
#include "tweening/tweening_util.h"

namespace tweening_test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(TweeningTest, PushRaisesStartAndUpdateAndSetsModulesToTheEasedStart) {
  TweenHandle h = Tween::Create(1.0f);
  // An ease that does not start at 0 tells two values apart: the module receives the eased 0.25,
  // while the recorded update shows 0.
  h.SetEase(TweenDelegates::Ease([](float k) { return k + 0.25f; })).AddModule(&NewModule());
  Record(h);
  events.clear();
  h.Push(UpdateType::Update);
  EXPECT_EQ(events, (Strings{"started", "module 0.25", "updated 0"}));
}

TEST_F(TweeningTest, EventOrderWhenACycleEndsAndTheLastCycleEnds) {
  TweenHandle h = Tween::Create(1.0f);
  h.SetLoopType(LoopType::Repeat).SetMaxLoopCount(2).AddModule(&NewModule());
  Record(h).Push(UpdateType::Update);
  events.clear();
  Step(1.0f);  // the first cycle ends: end-of-cycle module update, new cycle, start of the next
  // The module still gets the end value 1, but the update callback runs after the new cycle has
  // begun, so it sees 0 and never 1 for this cycle.
  EXPECT_EQ(events, (Strings{"module 1", "loop completed", "new loop", "module 0", "updated 0"}));
  events.clear();
  Step(1.0f);
  // The last cycle sets the module to 1 twice, once for the end of the cycle and once in the
  // closing update, and completion comes last.
  EXPECT_EQ(events, (Strings{"module 1", "loop completed", "module 1", "updated 1", "completed"}));
}

TEST_F(TweeningTest, DelayRaisesNothingUntilItEndsAndThenCountsTheWholeDelta) {
  TweenHandle h = Tween::Create(1.0f, 0.5f);
  Tween* t = h.GetValue();
  Record(h).Push(UpdateType::Update);
  // Each row is one step with what it must raise and the tween's time after it. The deltas are
  // exact in binary, so the recorded numbers can be compared as text.
  struct Row {
    float dt;
    Strings events;
    float time;
  };
  const Row rows[] = {
      {0.25f, {}, 0.0f},                          // delay 0.25 of 0.5
      {0.125f, {}, 0.0f},                         // 0.375
      {0.25f, {"started", "updated 0.25"}, 0.25f},  // 0.625: the delay ends, all of 0.25 counts
      {0.25f, {"updated 0.5"}, 0.5f},
  };
  for (const Row& row : rows) {
    events.clear();
    Step(row.dt);
    EXPECT_EQ(events, row.events);
    EXPECT_FLOAT_EQ(t->Time(), row.time);
  }
}

struct LoopCase {
  const char* name;
  LoopType loopType;
  int maxLoops;  // given at creation
  // One less than the cycles run when the tween ends; an endless tween also counts the cycle it
  // has just begun.
  int newLoops;
  int completions;
  // An endless Repeat shows 0 here, because the sixth step ends its third cycle and starts the
  // fourth at time 0.
  float progressAtEnd;  // Progress after the last step
};

class LoopCountTest : public TweeningTest, public ::testing::WithParamInterface<LoopCase> {};

// Six steps of half a cycle each: three cycles' worth of time.
TEST_P(LoopCountTest, CyclesAndCompletion) {
  const LoopCase& c = GetParam();
  TweenHandle h = Tween::Create(1.0f, 0.0f, c.maxLoops, c.loopType, &Easing::Linear, false);
  Tween* t = h.GetValue();
  // Lies outside the expected results, so a tween that never updates fails the check.
  float lastProgress = -1;
  // A finished tween raises no more updates, so this keeps the value of its final one even when
  // steps remain.
  Record(h).AddOnUpdate([&lastProgress](float p) { lastProgress = p; }).Push(UpdateType::Update);
  Steps(6, 0.5f);
  EXPECT_EQ(Count("new loop"), c.newLoops);
  EXPECT_EQ(Count("completed"), c.completions);
  EXPECT_FLOAT_EQ(lastProgress, c.progressAtEnd);
  // Only the endless tween is still running at this point, so the pointer is read for that case
  // alone.
  if (c.completions == 0) {
    EXPECT_FALSE(t->Stopped());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Loops, LoopCountTest,
    ::testing::Values(LoopCase{"NoneIgnoresTheCount", LoopType::None, 5, 0, 1, 1.0f},
                      LoopCase{"MinusOneLoopsWithoutEnd", LoopType::Repeat, -1, 3, 0, 0.0f},
                      LoopCase{"ZeroIsOneCycle", LoopType::Repeat, 0, 0, 1, 1.0f},
                      LoopCase{"OneIsOneCycle", LoopType::Repeat, 1, 0, 1, 1.0f},
                      LoopCase{"RepeatThree", LoopType::Repeat, 3, 2, 1, 1.0f},
                      LoopCase{"PingPongTwoEndsAtTheStart", LoopType::PingPong, 2, 1, 1, 0.0f},
                      LoopCase{"PingPongThreeEndsAtTheEnd", LoopType::PingPong, 3, 2, 1, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweeningTest, RepeatDropsTheTimeBeyondTheEndOfACycle) {
  TweenHandle h = Tween::Create(1.0f, 0.0f, 3, LoopType::Repeat, &Easing::Linear, false);
  // If the 0.5 beyond the end were carried over, the first entry would be 0.5 instead of 0.
  std::vector<float> timesAtNewLoop;
  h.AddOnNewLoop([&timesAtNewLoop](ITween& t) { timesAtNewLoop.push_back(static_cast<Tween&>(t).Time()); })
      .Push(UpdateType::Update);
  Steps(4, 0.75f);  // 0.75, 1.5 -> 0, 0.75, 1.5 -> 0
  EXPECT_EQ(timesAtNewLoop, (std::vector<float>{0.0f, 0.0f}));
}

// A relative module is activated again at each new Repeat cycle and builds on the value it
// reached: three cycles of 1 end at 3. PingPong retraces the same range, so one activation is
// enough, and its third cycle runs forward and ends at 1.
TEST_F(TweeningTest, RelativeModulesContinueOnRepeatButNotOnPingPong) {
  struct Row {
    LoopType loopType;
    int activations;
    float endValue;
  };
  for (Row row : {Row{LoopType::Repeat, 3, 3.0f}, Row{LoopType::PingPong, 1, 1.0f}}) {
    RecordingModule& relative = NewModule(true, &scratch);
    RecordingModule& absolute = NewModule(false, &scratch);
    TweenHandle h = Tween::Create(1.0f, 0.0f, 3, row.loopType, &Easing::Linear, false);
    h.AddModule(&relative).AddModule(&absolute).Push(UpdateType::Update);
    // Each step is a whole cycle, so the third one ends the tween.
    Steps(3, 1.0f);
    EXPECT_EQ(relative.activations, row.activations) << static_cast<int>(row.loopType);
    EXPECT_FLOAT_EQ(relative.value, row.endValue) << static_cast<int>(row.loopType);
    EXPECT_EQ(absolute.activations, 1);
    EXPECT_EQ(relative.disposals, 1);  // released with the tween
  }
}

// With a duration of 0 the progress stays at 0 instead of reaching the end, so neither steps nor
// Complete can finish the tween; only a stop does.
TEST_F(TweeningTest, ZeroDurationRunsUntilStopped) {
  TweenHandle h = Tween::Create(0.0f);
  Tween* t = h.GetValue();
  Record(h).Push(UpdateType::Update);
  Steps(5, 1.0f);
  t->Complete();
  EXPECT_EQ(Count("updated 0"), 7);  // push, five steps, Complete
  EXPECT_EQ(Count("completed"), 0);
  EXPECT_FALSE(t->IsCompleted());
  EXPECT_TRUE(h.IsAlive());
  h.StopIfAlive(true);
  EXPECT_EQ(Count("completed"), 1);
  // The stop came from outside a step, so the engine gets one in which to drop the tween.
  Step();
  EXPECT_FALSE(h.IsAlive());
}

TEST_F(TweeningTest, SilentStopInAnUpdateCallbackSuppressesCompleted) {
  TweenHandle h = Tween::Create(1.0f);
  // Record's callback was added first, so "updated 1" is noted before this one stops the tween.
  // The stop takes effect before completion would be raised, and false keeps it silent.
  Record(h).AddOnUpdate([](Tween& t) {
    if (t.RawProgress() >= 1.0f) t.Stop(false);
  });
  h.Push(UpdateType::Update);
  Step(1.0f);
  EXPECT_EQ(Count("updated 1"), 1);
  EXPECT_EQ(Count("completed"), 0);
  EXPECT_FALSE(h.IsAlive());  // it reached its end, so the engine dropped it in that step
}

TEST_F(TweeningTest, CompleteFinishesOnlyTheRunningCycle) {
  TweenHandle h = Tween::Create(1.0f, 0.0f, 3, LoopType::Repeat, &Easing::Linear, false);
  Tween* t = h.GetValue();
  Record(h).Push(UpdateType::Update);
  // The first cycle ends here and the extra 0.5 is dropped, so the second cycle stands at time 0.
  Step(1.5f);  // in the second cycle
  ASSERT_EQ(t->CurrentLoopCount(), 2);
  events.clear();
  // Finishing cycle 2 of 3 only moves the tween on to the start of cycle 3; the second call finds
  // the last cycle and completes the tween.
  h.CompleteIfAlive();
  EXPECT_EQ(t->CurrentLoopCount(), 3);
  EXPECT_EQ(events, (Strings{"new loop", "updated 0"}));
  EXPECT_FALSE(t->Stopped());
  events.clear();
  h.CompleteIfAlive();
  EXPECT_EQ(events, (Strings{"updated 1", "completed"}));
  EXPECT_TRUE(t->Stopped());
}

TEST_F(TweeningTest, CompleteEndsTheDelayToo) {
  TweenHandle h = Tween::Create(1.0f, 5.0f);
  Record(h).Push(UpdateType::Update);
  h.CompleteIfAlive();
  // Nothing was cleared after the push: a delayed tween raises nothing then, so "started" comes
  // from CompleteIfAlive, and no update at 0 precedes the one at 1.
  EXPECT_EQ(events, (Strings{"started", "updated 1", "completed"}));
}

TEST_F(TweeningTest, StopPauseAndTheirNotifications) {
  TweenHandle h = Tween::Create(1.0f);
  Tween* t = h.GetValue();
  Record(h).Push(UpdateType::Update);
  events.clear();
  t->SetPause(true);
  // Setting the same pause state again raises nothing, and neither does the second Stop below.
  t->SetPause(true);
  t->SetPause(false);
  t->Stop(true);
  t->Stop(true);
  EXPECT_EQ(events, (Strings{"paused true", "paused false", "completed"}));

  TweenHandle silent = Tween::Create(1.0f);
  Record(silent, "silent").Push(UpdateType::Update);
  events.clear();
  silent.StopIfAlive(false);
  // A tween already stopped silently cannot be made to report completion by a later stop.
  silent.StopIfAlive(true);
  EXPECT_TRUE(events.empty());
}

TEST_F(TweeningTest, ResetValuesPutsModulesAtRawZero) {
  TweenHandle h = Tween::Create(1.0f);
  // This ease would turn 0 into 0.5, so the 0 the module receives shows that the reset bypasses
  // the ease. The tween's own time is left as it was.
  h.SetEase(TweenDelegates::Ease([](float k) { return k + 0.5f; })).AddModule(&NewModule()).Push(UpdateType::Update);
  Step(0.25f);
  events.clear();
  h.ResetValuesIfAlive();
  EXPECT_EQ(events, (Strings{"module 0"}));
  EXPECT_FLOAT_EQ(h.GetValue()->Time(), 0.25f);
}

TEST_F(TweeningTest, MisuseIsLoggedWithThePackagePrefix) {
  TweenHandle h = Tween::Create(1.0f);
  Tween* t = h.GetValue();
  h.Push(UpdateType::Update);
  RecordingModule& late = NewModule(false, &scratch);
  // Too late to be accepted, but ownership passes with the call: the tween must dispose the module
  // even though it never activates or lists it.
  h.AddModule(&late);
  EXPECT_EQ(late.activations, 0);
  EXPECT_EQ(late.disposals, 1);  // handed over, so released
  EXPECT_TRUE(t->Modules().empty());
  // Pushing the tween directly only logs; a second push through the handle also throws.
  t->Push(UpdateType::Update);
  EXPECT_EQ(log.Texts(engine::LogType::Error),
            (Strings{"TWEENING: Cannot AddModule module if Tween already pushed.", "TWEENING: Tween already pushed."}));
}

TEST_F(TweeningTest, ExceptionsAreLoggedAfterTheMessageAtMessageLevel) {
  TweeningUtil::LogExceptionWithMessage(engine::InvalidOperationException("bad state"), "Timer failed: ");
  ASSERT_EQ(log.Lines().size(), 1u);
  // The line is logged as a plain message, not as an error, with the prefix first, then the given
  // text, then the exception's own.
  EXPECT_EQ(log.Lines()[0].type, engine::LogType::Message);
  EXPECT_EQ(log.Lines()[0].text, "TWEENING: Timer failed: bad state");
}

TEST_F(TweeningTest, SecondPushThroughTheSameHandleLogsThenThrows) {
  TweenHandle h = Tween::Create(1.0f);
  h.Push(UpdateType::Update);
  try {
    // The first push used up the handle's strong reference. The tween logs its own complaint
    // before the handle throws, so both are seen.
    h.Push(UpdateType::Update);
    FAIL() << "expected an error";
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Strong reference is already dispossed");
  }
  EXPECT_EQ(log.Texts(engine::LogType::Error), (Strings{"TWEENING: Tween already pushed."}));
}

TEST_F(TweeningTest, DisposingTwiceIsLoggedAndReleasesOnce) {
  TweenHandle h = Tween::Create(1.0f);
  Tween* t = h.GetValue();
  RecordingModule& module = NewModule(false, &scratch);
  h.AddModule(&module);
  t->Dispose();
  // The second call must find the tween already disposed and leave its module alone, or the module
  // would be released twice.
  t->Dispose();
  EXPECT_EQ(module.disposals, 1);
  EXPECT_EQ(log.Texts(engine::LogType::Error), (Strings{"Tween.Dispose() called multiple times"}));
  EXPECT_FALSE(h.IsAlive());
}

TEST_F(TweeningTest, DerivedValues) {
  TweenHandle h = Tween::Create(2.0f, 0.5f, 3, LoopType::Repeat, &Easing::Quadratic::In, false);
  Tween* t = h.GetValue();
  // Delay plus all cycles: 0.5 + 3 * 2 = 6.5. With LoopType::None the count of 3 is ignored,
  // leaving 0.5 + 2 = 2.5.
  EXPECT_FLOAT_EQ(t->MaxDuration(), 6.5f);
  t->SetLoopType(LoopType::None);
  EXPECT_FLOAT_EQ(t->MaxDuration(), 2.5f);
  h.Push(UpdateType::Update);
  Step(1.5f);  // the delay ends; time 1.5 of 2
  EXPECT_FLOAT_EQ(t->RawProgress(), 0.75f);
  // Quadratic.In squares the raw progress: 0.75 * 0.75 = 0.5625.
  EXPECT_FLOAT_EQ(t->Progress(), 0.5625f);
  EXPECT_FALSE(t->IsCompleted());
}

TEST_F(TweeningTest, BackEaseProgressIsNotClamped) {
  TweenHandle h = Tween::Create(1.0f);
  h.SetEase(EaseAggregator(&Easing::Back::Out));
  float progress = 0;
  h.AddOnUpdate([&progress](float p, float) { progress = p; }).Push(UpdateType::Update);
  Step(0.5f);
  // Back.Out has already overshot its target halfway through; a clamped value would be exactly 1
  // and fail here.
  EXPECT_GT(progress, 1.0f);
}

TEST_F(TweeningTest, CreateFromDataUsesEveryField) {
  BaseTweenData data;
  data.delay = 0.25f;
  data.duration = 1.0f;
  data.ease = EaseAggregator(1);  // Quadratic.In
  data.maxLoopsCount = 2;
  data.loopType = LoopType::PingPong;
  data.ignoreTimescale = true;
  TweenHandle h = Tween::Create(data);
  Tween* t = h.GetValue();
  EXPECT_FLOAT_EQ(t->Delay(), 0.25f);
  EXPECT_FLOAT_EQ(t->Duration(), 1.0f);
  EXPECT_EQ(t->MaxLoopCount(), 2);
  EXPECT_TRUE(t->IgnoreTimescale());
  EXPECT_FLOAT_EQ(t->Ease()(0.5f), 0.25f);
  // The delay counts once and the duration once per cycle: 0.25 + 2 * 1 = 2.25.
  EXPECT_FLOAT_EQ(t->MaxDuration(), 2.25f);

  TweenHandle defaults = Tween::Create(BaseTweenData::Default());
  EXPECT_FLOAT_EQ(defaults.GetValue()->Duration(), 3.0f);
  EXPECT_EQ(defaults.GetValue()->MaxLoopCount(), BaseTweenData::MAX_LOOP_COUNT);
}

TEST_F(TweeningTest, CallbacksAddedOrRemovedDuringARaiseDoNotChangeThatRaise) {
  TweenHandle h = Tween::Create(1.0f);
  Tween* t = h.GetValue();
  Strings calls;
  // Kept in a variable because removal needs a delegate equal to the one that was added; the first
  // callback captures a copy of it.
  TweenDelegates::UpdateCallback second = [&calls](ITween&) { calls.push_back("second"); };
  t->AddUpdated([&calls, t, second](ITween&) {
    calls.push_back("first");
    t->RemoveUpdated(second);
    t->AddUpdated([&calls]() { calls.push_back("added"); });
  });
  t->AddUpdated(second);
  h.Push(UpdateType::Update);  // first, second (removed for later raises), "added" joins later
  EXPECT_EQ(calls, (Strings{"first", "second"}));
  calls.clear();
  // The first callback adds another "added" in this raise too, but that one waits for the next, so
  // the word appears once.
  Step(0.1f);
  EXPECT_EQ(calls, (Strings{"first", "added"}));
}

// The first callback, a callable of one pointer, is kept apart from the list of the others: it
// still comes first and follows the raise's snapshot rule, and a function pointer kept so stays
// removable.
struct InlineScene {
  // All that the first callback needs is gathered in this struct, so that it captures a single
  // pointer and qualifies for being kept inline.
  Strings calls;
  Tween* tween = nullptr;
  std::vector<TweenDelegates::UpdateCallback> toAdd;  // the first callback adds one per raise
};
// RecordPointer is a plain function without captures and finds the scene here. It is set before
// the push that calls it and cleared before the local scene goes away.
InlineScene* g_scene = nullptr;
void RecordPointer(float) { g_scene->calls.push_back("pointer"); }

TEST_F(TweeningTest, AFirstUpdateCallbackKeptInlineKeepsItsPlaceAndTheListsRules) {
  InlineScene scene;
  TweenHandle h = Tween::Create(1.0f);
  scene.tween = h.GetValue();
  InlineScene* at = &scene;
  auto named = [at](const char* name) {
    // Captures two pointers, so unlike the first callback these go into the list.
    return TweenDelegates::UpdateCallback([at, name](ITween&) { at->calls.push_back(name); });
  };
  const TweenDelegates::UpdateCallback second = named("second");
  scene.toAdd = {second, named("third")};
  scene.tween->AddUpdated([at](float) {
    at->calls.push_back("first");
    if (!at->toAdd.empty()) {
      at->tween->AddUpdated(at->toAdd.front());
      // Taken off after being added, so each raise adds one callback until none is left.
      at->toAdd.erase(at->toAdd.begin());
    }
  });
  h.Push(UpdateType::Update);  // adds second, raised from the next raise on
  EXPECT_EQ(scene.calls, (Strings{"first"}));
  scene.calls.clear();
  // Growing the list in the middle of the walk must neither disturb the walk nor let it reach the
  // new entry.
  Step(0.1f);  // adds third while the list holding second is walked
  EXPECT_EQ(scene.calls, (Strings{"first", "second"}));
  scene.calls.clear();
  Step(0.1f);
  EXPECT_EQ(scene.calls, (Strings{"first", "second", "third"}));
  // Removing from the list leaves the inline callback and the order of the rest untouched.
  EXPECT_TRUE(scene.tween->RemoveUpdated(second));
  scene.calls.clear();
  Step(0.1f);
  EXPECT_EQ(scene.calls, (Strings{"first", "third"}));

  g_scene = &scene;
  TweenHandle p = Tween::Create(1.0f);
  p.GetValue()->AddUpdated(&RecordPointer);
  p.Push(UpdateType::Update);
  // The entry is a variant, and index 2 is its alternative for callbacks that take the progress.
  // The kept function pointer has to compare equal to this newly built entry for the removal to
  // succeed.
  EXPECT_TRUE(p.GetValue()->RemoveUpdated(Tween::UpdateEntry(std::in_place_index<2>, &RecordPointer)));
  scene.calls.clear();
  Step(0.1f);
  // Both calls come from the earlier tween, which is still running and steps along with this one.
  EXPECT_EQ(scene.calls, (Strings{"first", "third"}));  // the pointer is no longer called
  g_scene = nullptr;
}

}  // namespace
}  // namespace tweening_test
