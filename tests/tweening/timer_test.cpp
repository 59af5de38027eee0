/*
 * Runs timers through the fixture's frame steps and checks their ticks, ends and return values.
 * Timer::Create gives a timer that the test owns and starts itself, while the static Timer::Start
 * takes one from a pool and returns it after its end.
 */
#include <algorithm>
#include <set>

#include "tests/tweening/tweening_fixture.h"
#include "engine/time.h"
#include "tweening/timer.h"

namespace tweening_test {
namespace {

TEST_F(TweeningTest, TimerTicksWithElapsedTimeAndEndsOnce) {
  std::vector<float> ticks;
  int ends = 0;
  auto timer = Timer::Create(
      1.0f, [&ends](Timer&) { ++ends; }, [&ticks](Timer&, float elapsed) { ticks.push_back(elapsed); });
  EXPECT_FALSE(timer->IsRunning());
  EXPECT_TRUE(timer->Start());
  EXPECT_FALSE(timer->Start());
  Steps(4, 0.5f);
  // Start itself ticks at 0, two steps of 0.5 reach the duration, and the last two steps add
  // nothing.
  EXPECT_EQ(ticks, (std::vector<float>{0.0f, 0.5f, 1.0f}));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(timer->IsRunning());
  EXPECT_FLOAT_EQ(timer->ElapsedTime(), 1.0f);
}

TEST_F(TweeningTest, TimerStopNeverEndsAndRestartOnIdleReportsTheFailedStop) {
  int ends = 0;
  auto timer = Timer::Create(1.0f, [&ends](Timer&) { ++ends; });
  EXPECT_FALSE(timer->Stop());
  EXPECT_FALSE(timer->Restart());  // nothing to stop, but it starts
  EXPECT_TRUE(timer->IsRunning());
  // On a running timer the stop succeeds, so Restart returns true.
  EXPECT_TRUE(timer->Restart());
  EXPECT_TRUE(timer->Stop());
  Steps(3, 1.0f);
  EXPECT_EQ(ends, 0);
}

TEST_F(TweeningTest, TimerDurationIsFixedWhileRunning) {
  auto timer = Timer::Create(1.0f);
  timer->SetDuration(2.0f);
  timer->Start();
  try {
    timer->SetDuration(3.0f);
    FAIL() << "expected an error";
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Can't set timer duration while it running");
  }
  EXPECT_FLOAT_EQ(timer->Duration(), 2.0f);
  // 1.5 is short of the kept duration of 2; the next step makes 2.5, which ends it but would not
  // have ended a duration of 3.
  Step(1.5f);
  EXPECT_TRUE(timer->IsRunning());
  Step(1.0f);
  EXPECT_FALSE(timer->IsRunning());
}

TEST_F(TweeningTest, TimerHonoursItsUpdateTypeAndTimeScaleFlag) {
  int ends = 0;
  auto timer = Timer::Create(0.5f, [&ends](Timer&) { ++ends; }, {}, UpdateType::LateUpdate, true);
  timer->Start();
  // With the scale at 0 only unscaled time can carry the timer past 0.5. The scale is static
  // state, so it is set back right after the step.
  engine::Time::SetTimeScale(0.0f);
  Step(0.6f);
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(ends, 1);
}

TEST_F(TweeningTest, PooledTimersReturnAfterTheirEnd) {
  std::vector<Timer*> ended;
  auto onEnd = [&ended](Timer& t) { ended.push_back(&t); };
  Timer::Start(0.5f, onEnd);
  Step(1.0f);
  Timer::Start(0.5f, onEnd);  // reuses the timer that just ended
  Timer::Start(0.5f, onEnd);  // the pool is empty again: a second timer
  Step(1.0f);
  ASSERT_EQ(ended.size(), 3u);
  // Addresses serve as identities: the first timer ends twice, the second once.
  EXPECT_EQ(std::count(ended.begin(), ended.end(), ended[0]), 2);
  EXPECT_EQ(std::set<Timer*>(ended.begin(), ended.end()).size(), 2u);
}

TEST_F(TweeningTest, ADestroyedTimerStopsItsTween) {
  int ticks = 0;
  auto timer = Timer::Create(1.0f, {}, [&ticks](Timer&, float) { ++ticks; });
  timer->Start();
  timer.reset();
  Step(0.5f);
  EXPECT_EQ(ticks, 1);  // the push only
}

}  // namespace
}  // namespace tweening_test
