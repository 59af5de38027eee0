#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "tests/testing/alloc_counter.h"
#include "tests/testing/driver_fixture.h"

namespace {

class Worker : public engine::Component {
 public:
  int frames = 0;

 protected:
  void Update() override { ++frames; }
  void FixedUpdate() override { ++frames; }
  void LateUpdate() override { ++frames; }
};

class FrameAllocTest : public testing_support::DriverTest {};

TEST_F(FrameAllocTest, SteadyFramesAllocateNothing) {
  for (int i = 0; i < 500; ++i) engine::GameObject::Create("w")->AddComponent<Worker>();
  Steps(3);
  testing_support::AllocationCounter counter;
  Steps(30, 1.0f / 30.0f);
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
