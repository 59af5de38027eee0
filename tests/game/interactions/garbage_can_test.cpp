/*
 * Checks that a garbage can empties the player's carried stack item by item after a start delay,
 * and that leaving stops it. One test lets the detector find the can by its trigger zone and then
 * follows the timing; the other registers and unregisters the interaction by hand.
 */
#include <gtest/gtest.h>

#include "game/interactions/garbage_can.h"
#include "tests/game/interactions/interactions_fixture.h"

namespace interactions_test {
namespace {

using Game::Scripts::Runtime::Interactions::GarbageCan;

class GarbageCanTest : public InteractionsTest {
 protected:
  GarbageCan* Can(float x) {
    GameObject* o = Place(R"({"name": "Garbage Can", "position": [)" + std::to_string(x) + R"(, 0, 1], "components": [
      {"type": "GarbageCan", "fields": {"_garbagePoint": {"object": "mouth"}, "_startDelay": 1,
        "_postInteractionDelay": {"value": 0.25}}},
      {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 1, -1], "size": [1.6, 2, 2]}}],
      "children": [{"id": "mouth", "name": "Mouth", "position": [0, 0.8, 0]}]})");
    return o->GetComponent<GarbageCan>();
  }
};

TEST_F(GarbageCanTest, AfterOneSecondTheStackLeavesOneByOneThenItCompletes) {
  GarbageCan* can = Can(0);
  MakeCarrier(0);
  Carry(apple, 3);
  Carry(milk, 2);
  // Allows the detector up to ten frames to notice the zone; the times below count from then.
  for (int i = 0; i < 10 && !detector->IsActive(can); ++i) Step();
  ASSERT_TRUE(detector->IsActive(can));
  // Traced from activation: at 0.95 s the 1 s delay still holds, at 1.05 s one item is gone, at
  // 1.3 s two. The other three go by 2.05 s, and one more 0.25 s wait ends the interaction before
  // 2.35 s.
  Run(0.95f);
  EXPECT_EQ(carried->ContainsCount(), 5);
  Run(0.1f);
  // The last carried item goes first.
  EXPECT_EQ(carried->ContainsCount(), 4);
  EXPECT_EQ(CountOf(carried, milk), 1);
  Run(0.25f);
  EXPECT_EQ(carried->ContainsCount(), 3);
  Run(0.75f);
  EXPECT_EQ(carried->ContainsCount(), 0);
  Run(0.3f);
  EXPECT_FALSE(detector->IsActive(can));
  EXPECT_FALSE(can->IsThrowing());
  // New goods picked up in its zone stay on the stack: the can never calls the player back.
  Carry(apple, 2);
  Run(2);
  EXPECT_EQ(carried->ContainsCount(), 2);
}

TEST_F(GarbageCanTest, OnlyAPlayerCarryingSomethingCanThrow) {
  GarbageCan* can = Can(10);
  // Twenty units from the can, so the detector can't start the interaction by itself.
  MakeCarrier(-10);
  EXPECT_FALSE(can->IsCanInteract(character));
  Carry(apple, 1);
  EXPECT_TRUE(can->IsCanInteract(character));
  EXPECT_FALSE(can->IsCanInteract(nullptr));
  // Leaving the zone stops the throwing.
  detector->RegisterInteraction(can, nullptr);
  // Throwing counts as begun at registration, while the start delay is still running. Stopping
  // within that delay saves the apple, and the 2 s run would outlast it.
  EXPECT_TRUE(can->IsThrowing());
  detector->HardUnregister(can);
  EXPECT_FALSE(can->IsThrowing());
  Run(2);
  EXPECT_EQ(carried->ContainsCount(), 1);
}

}  // namespace
}  // namespace interactions_test
