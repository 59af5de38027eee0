// A steady store frame (the player's modules walking, the camera following, 100 world-canvas
// widgets following moving objects) allocates nothing.
#include <gtest/gtest.h>

#include "tests/game/ui/store_frame.h"
#include "tests/testing/alloc_counter.h"
#include "tests/testing/driver_fixture.h"

namespace {

class SteadyFrameAllocTest : public testing_support::DriverTest {};

TEST_F(SteadyFrameAllocTest, ThePlayerAndAHundredWidgetsAllocateNothingOnceWarm) {
  store_frame::StoreFrame frame;
  frame.Build(100);
  Steps(30);
  float x = frame.player->GetTransform().Position().x;
  ASSERT_GT(x, 0.5f);  // walking right at half stick
  ASSERT_NEAR(frame.stick->Direction().x, 0.5f, 1e-3);
  testing_support::AllocationCounter counter;
  Steps(120);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_GT(frame.player->GetTransform().Position().x, x + 2.5f);
  engine::Vector3 widget = frame.widgets[7]->GetTransform().Position();
  EXPECT_NEAR(widget.z, 1, 1e-5);
}

}  // namespace
