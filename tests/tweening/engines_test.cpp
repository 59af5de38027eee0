/*
 * Checks how the four tween engines hold, step and drop tweens, by pushing tweens, stepping the
 * driver by chosen frame times and reading back times, counts and log lines. Push hands a tween to
 * an engine and updates it once at time zero, so tests clear the recorded events before the step
 * they measure. The regular engines walk their tweens each frame or physics step, while the
 * segmented one steps a single segment of up to 50 tweens per frame with the time gathered since
 * its last step.
 */
#include <set>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/world.h"
#include "tests/tweening/tweening_fixture.h"
#include "tweening/engines/regular_engines.h"
#include "tweening/engines/segmented_engine.h"

namespace tweening_test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(TweeningTest, EnginesLiveOnOnePersistentObjectInRegistrationOrder) {
  std::vector<UpdateType> order;
  for (ITweenEngine* e : TweenEngines::EnumerateEngines()) order.push_back(e->updateType());
  EXPECT_EQ(order, (std::vector<UpdateType>{UpdateType::Update, UpdateType::FixedUpdate, UpdateType::LateUpdate,
                                            UpdateType::Segmented}));
  auto* update = dynamic_cast<UpdateEngine*>(&Engine(UpdateType::Update));
  ASSERT_NE(update, nullptr);
  engine::GameObject* host = update->GetGameObject();
  EXPECT_EQ(host->Name(), "tween_engine");
  EXPECT_EQ(host->GetScene(), driver->GetWorld().PersistentScene());
  EXPECT_EQ(dynamic_cast<engine::Component*>(&Engine(UpdateType::Segmented))->GetGameObject(), host);
  struct Row {
    UpdateType type;
    int maxCount;
  };
  // The segmented limit is 100 segments of 50 tweens, 5000 in all.
  for (Row row : {Row{UpdateType::Update, 500}, Row{UpdateType::FixedUpdate, 500}, Row{UpdateType::LateUpdate, 200},
                  Row{UpdateType::Segmented, 100 * 50}})
    EXPECT_EQ(Engine(row.type).MaxCount(), row.maxCount) << UpdateTypeName(row.type);
}

// The 501st tween finds the engine full. Push still gives up the handle's ownership, so the tween
// dies, and neither its start callback nor the usual update at time zero runs. Three more steps
// add no second error line.
TEST_F(TweeningTest, AFullEngineLogsOnceAndLeavesTheTweenInert) {
  std::vector<TweenHandle> handles;
  for (int i = 0; i < 500; ++i) {
    handles.push_back(Tween::Create(10.0f));
    handles.back().Push(UpdateType::Update);
  }
  int updates = 0;
  TweenHandle extra = Tween::Create(10.0f);
  extra.AddOnStart([&updates]() { ++updates; }).AddOnUpdate([&updates]() { ++updates; });
  extra.Push(UpdateType::Update);
  Steps(3);
  EXPECT_EQ(updates, 0);
  EXPECT_FALSE(extra.IsAlive());
  EXPECT_EQ(Engine(UpdateType::Update).RunningCount(), 500);
  EXPECT_EQ(log.Texts(engine::LogType::Error), (Strings{"TWEENING: Tweening engine \"Update\" exceeded its capacity!"}));
}

// 1500 pushes pass through 500 slots: each 0.2 s step outlasts the 0.1 s tweens, so every round
// starts with an empty engine. A slot not given back would show as a capacity error in the next
// round.
TEST_F(TweeningTest, SlotsAreReusedAfterRemoval) {
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 500; ++i) Tween::Create(0.1f).Push(UpdateType::Update);
    Step(0.2f);
    EXPECT_EQ(Engine(UpdateType::Update).RunningCount(), 0);
  }
  EXPECT_TRUE(log.Texts(engine::LogType::Error).empty());
}

TEST_F(TweeningTest, RegularEnginesStepTheNewestTweenFirst) {
  for (const char* name : {"a", "b", "c"}) {
    TweenHandle h = Tween::Create(10.0f);
    h.AddOnUpdate([this, name]() { events.push_back(name); }).Push(UpdateType::Update);
  }
  // Drops the updates raised by the pushes themselves, which came in push order.
  events.clear();
  Step();
  EXPECT_EQ(events, (Strings{"c", "b", "a"}));
}

// With three segments and 0.1 s frames, segment 0 moves in frames 1 and 4, and the second time it
// receives 0.3 s, going from 0.1 to 0.4. No time is lost by waiting, it only arrives in larger
// pieces.
TEST_F(TweeningTest, SegmentedEngineStepsOneSegmentPerFrameWithItsElapsedGameTime) {
  auto& segmented = dynamic_cast<SegmentedEngine&>(Engine(UpdateType::Segmented));
  std::vector<TweenHandle> handles;
  for (int i = 0; i < 120; ++i) {
    handles.push_back(Tween::Create(100.0f));
    handles.back().Push(UpdateType::Segmented);
  }
  ASSERT_EQ(segmented.Segments().size(), 3u);
  EXPECT_EQ(segmented.Segments()[0].Count(), 50);
  EXPECT_EQ(segmented.Segments()[1].Count(), 50);
  EXPECT_EQ(segmented.Segments()[2].Count(), 20);
  EXPECT_EQ(segmented.RunningCount(), 120);

  auto time = [&](int index) { return handles[static_cast<std::size_t>(index)].GetValue()->Time(); };
  const int firstOf[3] = {0, 50, 100};
  // Frame by frame: which segment moves, and the time of the first tween of each segment.
  struct Row {
    float t0, t1, t2;
  };
  const Row rows[] = {
      {0.1f, 0.0f, 0.0f},  // frame 1: segment 0, 0.1 since the push
      {0.1f, 0.2f, 0.0f},  // frame 2: segment 1
      {0.1f, 0.2f, 0.3f},  // frame 3: segment 2
      {0.4f, 0.2f, 0.3f},  // frame 4: segment 0 again, three frames' worth
      {0.4f, 0.5f, 0.3f},
      {0.4f, 0.5f, 0.6f},
  };
  int frame = 0;
  for (const Row& row : rows) {
    Step(0.1f);
    ++frame;
    EXPECT_NEAR(time(firstOf[0]), row.t0, 1e-5) << "frame " << frame;
    EXPECT_NEAR(time(firstOf[1]), row.t1, 1e-5) << "frame " << frame;
    EXPECT_NEAR(time(firstOf[2]), row.t2, 1e-5) << "frame " << frame;
    EXPECT_NEAR(time(119), row.t2, 1e-5) << "frame " << frame;
  }
}

TEST_F(TweeningTest, SegmentedEngineRemovesEmptiedSegmentsAndTheNextMovesUp) {
  auto& segmented = dynamic_cast<SegmentedEngine&>(Engine(UpdateType::Segmented));
  std::vector<TweenHandle> handles;
  for (int i = 0; i < 60; ++i) {
    handles.push_back(Tween::Create(i < 50 ? 0.05f : 100.0f));  // segment 0 ends in its first step
    handles.back().Push(UpdateType::Segmented);
  }
  Step(0.1f);
  // The 50 short tweens are gone and their segment with them. The index stays at 0, which now
  // means the segment of ten long tweens, so the next step reaches them without skipping a frame.
  ASSERT_EQ(segmented.Segments().size(), 1u);
  EXPECT_EQ(segmented.CurrentSegmentIndex(), 0);
  Step(0.1f);  // the former segment 1, 0.2 since the push
  EXPECT_NEAR(handles[55].GetValue()->Time(), 0.2f, 1e-5);
  // A tween joining a segment that already holds tweens gets the time since that segment's
  // previous step.
  TweenHandle late = Tween::Create(100.0f);
  late.Push(UpdateType::Segmented);
  Step(0.1f);
  // 0.1 and not 0.3, the time the ten older tweens in this segment have by now.
  EXPECT_NEAR(late.GetValue()->Time(), 0.1f, 1e-5);
  EXPECT_EQ(segmented.Segments()[0].Count(), 11);
}

TEST_F(TweeningTest, SegmentLimitLogsAndDropsTheTween) {
  auto& segmented = dynamic_cast<SegmentedEngine&>(Engine(UpdateType::Segmented));
  // Lowers the limit from 100 segments so that 101 pushes are enough to pass it.
  segmented.Init(2);  // two segments of 50
  for (int i = 0; i < 101; ++i) Tween::Create(10.0f).Push(UpdateType::Segmented);
  EXPECT_EQ(segmented.RunningCount(), 100);
  EXPECT_EQ(log.Texts(engine::LogType::Error), (Strings{"TWEENING: SegmentedEngine: segements capacity exceeded!"}));
}

// An unscaled tween on the segmented engine stays still too, because that engine measures elapsed
// game time, which does not advance at scale zero. On the regular engines three 0.1 s frames bring
// an unscaled tween to 0.3.
TEST_F(TweeningTest, TimeScaleZeroStopsAllButUnscaledTweensOnRegularEngines) {
  struct Row {
    UpdateType type;
    bool ignoreTimescale;
    bool moves;
  };
  const Row rows[] = {
      {UpdateType::Update, false, false},   {UpdateType::Update, true, true},
      {UpdateType::LateUpdate, true, true}, {UpdateType::Segmented, true, false},
      {UpdateType::Segmented, false, false},
  };
  engine::Time::SetTimeScale(0.0f);
  std::vector<TweenHandle> handles;
  for (const Row& row : rows) {
    handles.push_back(Tween::Create(10.0f));
    handles.back().SetIgnoreTimescale(row.ignoreTimescale).Push(row.type);
  }
  Steps(3, 0.1f);
  for (std::size_t i = 0; i < handles.size(); ++i) {
    float time = handles[i].GetValue()->Time();
    if (rows[i].moves)
      EXPECT_NEAR(time, 0.3f, 1e-5) << i;
    else
      EXPECT_EQ(time, 0.0f) << i;
  }
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(TweeningTest, FixedUpdateEngineStepsPerPhysicsStep) {
  engine::Time::SetFixedDeltaTime(0.02f);
  TweenHandle h = Tween::Create(10.0f);
  int updates = 0;
  h.AddOnUpdate([&updates]() { ++updates; }).Push(UpdateType::FixedUpdate);
  Step(0.05f);  // two physics steps
  // One update from the push at time zero plus two physics steps: 0.05 s holds two whole steps of
  // 0.02 s, and the 0.01 s left over moves nothing.
  EXPECT_EQ(updates, 3);
  EXPECT_NEAR(h.GetValue()->Time(), 0.04f, 1e-6);
}

TEST_F(TweeningTest, PausedTweenKeepsItsSlotAndResumes) {
  TweenHandle h = Tween::Create(1.0f);
  h.Push(UpdateType::Update);
  Step(0.25f);
  h.SetPauseIfAlive(true);
  // One second of frames, enough to finish this tween if the pause did not hold its time at 0.25.
  Steps(4, 0.25f);
  EXPECT_TRUE(h.IsAlive());
  EXPECT_EQ(Engine(UpdateType::Update).RunningCount(), 1);
  EXPECT_FLOAT_EQ(h.GetValue()->Time(), 0.25f);
  h.SetPauseIfAlive(false);
  Step(0.25f);
  EXPECT_FLOAT_EQ(h.GetValue()->Time(), 0.5f);
}

TEST_F(TweeningTest, StopAllCompletesEveryTweenOnceAndTheStepRemovesThem) {
  for (UpdateType type : {UpdateType::Update, UpdateType::LateUpdate, UpdateType::Segmented}) {
    TweenHandle h = Tween::Create(10.0f);
    Record(h, std::string(UpdateTypeName(type))).Push(type);
  }
  events.clear();
  TweenEngines::StopAllTweens(true);
  EXPECT_EQ(events, (Strings{"Update completed", "LateUpdate completed", "Segmented completed"}));
  EXPECT_EQ(Engine(UpdateType::Segmented).RunningCount(), 0);  // its stop pass removes at once
  // The regular engine keeps the stopped tween in its slot until its next step, which must not
  // raise the completion again.
  EXPECT_EQ(Engine(UpdateType::Update).RunningCount(), 1);
  Step();
  EXPECT_EQ(Engine(UpdateType::Update).RunningCount(), 0);
  EXPECT_EQ(Engine(UpdateType::LateUpdate).RunningCount(), 0);
  EXPECT_EQ(Count("Update completed"), 1);
}

TEST_F(TweeningTest, ATweenStoppedFromAnotherTweensCallbackLeavesByTheNextStep) {
  TweenHandle victim = Tween::Create(10.0f);
  victim.Push(UpdateType::Update);
  TweenHandle killer = Tween::Create(10.0f);
  killer.AddOnUpdate([&victim]() { victim.StopIfAlive(false); });
  killer.Push(UpdateType::Update);  // its zero update stops the victim at once
  Step();
  EXPECT_FALSE(victim.IsAlive());

  TweenHandle older = Tween::Create(10.0f);
  older.AddOnUpdate([this]() { events.push_back("older"); }).Push(UpdateType::Update);
  TweenHandle newer = Tween::Create(10.0f);
  // Holds newer back during its own push, whose update at time zero would otherwise stop older
  // before the step under test.
  bool armed = false;
  newer.AddOnUpdate([&]() {
    if (armed) older.StopIfAlive(false);
  });
  newer.Push(UpdateType::Update);
  armed = true;
  events.clear();
  Step();  // newest first: newer stops older, which the same walk then drops
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(older.IsAlive());
}

TEST_F(TweeningTest, ATweenPushedFromACompletionCallbackWaitsForTheNextStep) {
  TweenHandle follower;
  TweenHandle first = Tween::Create(0.1f);
  first.AddOnComplete([&]() {
    follower = Tween::Create(1.0f);
    follower.Push(UpdateType::Update);
  });
  first.Push(UpdateType::Update);
  Step(0.2f);
  ASSERT_TRUE(follower.IsAlive());
  // The follower was pushed in the middle of a 0.2 s step but gets none of that time.
  EXPECT_EQ(follower.GetValue()->Time(), 0.0f);
  Step(0.2f);
  EXPECT_FLOAT_EQ(follower.GetValue()->Time(), 0.2f);
}

TEST_F(TweeningTest, EnginesSurviveSceneChangesAndReleaseTheirTweensWithTheWorld) {
  TweenHandle h = Tween::Create(10.0f);
  h.Push(UpdateType::Update);
  driver->GetWorld().SetActiveScene(driver->GetWorld().CreateScene("Other"));
  Step();
  EXPECT_TRUE(h.IsAlive());
  // After this the engines cannot be looked up and the handle reports the tween as dead, although
  // it had nearly all of its 10 s left.
  driver.reset();
  EXPECT_FALSE(h.IsAlive());
  EXPECT_THROW(TweenEngines::GetEngine(UpdateType::Update), engine::InvalidOperationException);
  driver = std::make_unique<engine::Driver>();
  driver->Start();
}

}  // namespace
}  // namespace tweening_test
