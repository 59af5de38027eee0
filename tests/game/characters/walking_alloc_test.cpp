// Customers walking is a hot path of the game: once warm, a frame of walking characters
// (agents steering, walking values smoothing into the animator, the procedural walk and the
// hand rig) allocates nothing.
#include <gtest/gtest.h>

#include "game/characters/ai_movement.h"
#include "game/characters/ik_helper.h"
#include "tests/game/characters/store_level.h"
#include "tests/testing/alloc_counter.h"
#include "tests/testing/driver_fixture.h"

namespace {
using Game::Scripts::Runtime::Character;
using Game::Scripts::Runtime::Characters::AiMovement;
using Game::Scripts::Runtime::Characters::IKHelper;

class WalkingAllocTest : public testing_support::DriverTest {};

TEST_F(WalkingAllocTest, ASteadyFrameOfFiftyWalkingShoppersAllocatesNothing) {
  store_level::LoadContent();
  store_level::Build();
  std::vector<AiMovement*> walkers;
  for (int i = 0; i < 50; ++i) {
    engine::GameObject* shopper = store_level::Shopper({store_level::DOOR.x + 0.1f * (i % 10), 0, 0});
    auto* character = shopper->GetComponent<Character>();
    walkers.push_back(character->GetModule<AiMovement>());
    auto* hands = character->GetModule<IKHelper>();
    engine::GameObject* parcel = shopper->FindChild("Visual")->FindChild("Parcel");
    hands->SetHandsTargets(parcel->Child(0), parcel->Child(1));
    hands->SetActiveHandsRig(i % 2 == 0);
    ASSERT_TRUE(walkers.back()->SetDestination(i % 3 ? store_level::JUICE_SHELF : store_level::MILK_SHELF, nullptr));
  }
  Steps(30);  // warm: parameters created, fades done
  testing_support::AllocationCounter counter;
  Steps(60);
  EXPECT_EQ(counter.Count(), 0u);
  for (AiMovement* w : walkers) EXPECT_TRUE(w->IsMovement());
}

}  // namespace
