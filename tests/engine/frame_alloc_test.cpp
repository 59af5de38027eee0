/*
 * Runs 500 components through thirty frames and requires that no allocation is counted. The
 * counter alone would also pass if nothing ran, so the workers count their own calls and the
 * totals are checked afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/time.h"
#include "tests/testing/alloc_counter.h"
#include "tests/testing/driver_fixture.h"

namespace {

class Worker : public engine::Component {
 public:
  int updates = 0;
  int fixedSteps = 0;
  int lateUpdates = 0;

 protected:
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedSteps; }
  void LateUpdate() override { ++lateUpdates; }
};

class FrameAllocTest : public testing_support::DriverTest {};

TEST_F(FrameAllocTest, SteadyFramesAllocateNothing) {
  std::vector<Worker*> workers;
  for (int i = 0; i < 500; ++i) workers.push_back(engine::GameObject::Create("w")->AddComponent<Worker>());
  // Warm-up frames take the starts and first-time allocations out of the measurement; the counters
  // are zeroed after them.
  Steps(3);
  for (Worker* w : workers) w->updates = w->fixedSteps = w->lateUpdates = 0;
  const double fixedTime = engine::Time::FixedTime();
  {
    testing_support::AllocationCounter counter;
    Steps(30, 1.0f / 30.0f);
    EXPECT_EQ(counter.Count(), 0u);
  }
  // The frames did the work: every call of every worker, each physics step included.
  const double stepped = (engine::Time::FixedTime() - fixedTime) / engine::Time::FixedDeltaTime();
  // Physics steps need not line up with frames, so the expected number comes from how far fixed
  // time advanced, rounded to absorb floating-point error.
  const int fixedSteps = static_cast<int>(std::lround(stepped));
  EXPECT_GT(fixedSteps, 0);
  auto ran = std::count_if(workers.begin(), workers.end(), [&](const Worker* w) {
    return w->updates == 30 && w->lateUpdates == 30 && w->fixedSteps == fixedSteps;
  });
  EXPECT_EQ(ran, 500);
}

}  // namespace
