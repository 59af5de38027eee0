/*
 * Requires that physics steps with many moving triggers make no heap allocation once their buffers
 * have grown. A hundred trigger spheres swing along a row of boxes, first to warm up and then
 * under an allocation counter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics_fixture.h"
#include "tests/testing/alloc_counter.h"

namespace {

class ContactCounter : public engine::Component {
 public:
  int calls = 0;

 protected:
  void OnTriggerEnter(engine::Collider*) override { ++calls; }
  void OnTriggerStay(engine::Collider*) override { ++calls; }
  void OnTriggerExit(engine::Collider*) override { ++calls; }
};

class PhysicsAllocTest : public physics_testing::PhysicsTest {};

TEST_F(PhysicsAllocTest, StepsWithMovingTriggersAllocateNothing) {
  // The boxes cover x from -1 to 118 with gaps of 1. The spheres sit 1.2 apart with diameter 1 and
  // share one offset, so they meet boxes but not each other.
  for (int i = 0; i < 40; ++i) Box("shelf", {i * 3.0f, 0, 0}, {2, 2, 2});
  std::vector<engine::PhysicsBody*> bodies;
  ContactCounter* counter = nullptr;
  for (int i = 0; i < 100; ++i) {
    auto* s = Sphere("item", {i * 1.2f, 0, 0}, 0.5f, true, true);
    // Ends up pointing at the last sphere's counter. That sphere swings around x = 118.8 by 3
    // either way, in and out of the last box, which ends at 118.
    counter = s->GetGameObject()->AddComponent<ContactCounter>();
    bodies.push_back(s->GetGameObject()->GetComponent<engine::PhysicsBody>());
  }
  auto move = [&](int frame) {
    for (std::size_t i = 0; i < bodies.size(); ++i)
      bodies[i]->MovePosition({i * 1.2f + std::sin(frame * 0.1f) * 3.0f, 0, 0});
  };
  // Warm up over a full swing, so every buffer has met its largest size.
  for (int frame = 0; frame < 70; ++frame) {
    move(frame);
    PhysicsStep();
  }
  int before = counter->calls;
  testing_support::AllocationCounter allocations;
  // sin(frame * 0.1) repeats after about 63 frames, so these 63 frames cover one more full swing.
  for (int frame = 70; frame < 133; ++frame) {
    move(frame);
    PhysicsStep();
  }
  EXPECT_EQ(allocations.Count(), 0u);
  // Without new contact calls in the measured frames, a count of zero allocations would prove
  // nothing.
  EXPECT_GT(counter->calls, before);
}

}  // namespace
