// Customers walking is a hot path: once warm, a frame of customers pushing their carts along
// the floor, their request bubbles following them, allocates nothing.
#include <gtest/gtest.h>

#include "engine/scene_loader.h"
#include "game/interactions/restorable_items.h"
#include "tests/game/customers/store_fixture.h"
#include "tests/testing/alloc_counter.h"

namespace customers_test {
namespace {

class CustomerAllocTest : public StoreTest {};

TEST_F(CustomerAllocTest, ASteadyFrameOfCustomersWalkingWithTheirCartsAllocatesNothing) {
  CustomerTaker* far = Shelf("far", 12, "Juice", 10);
  std::vector<Customer*> customers;
  for (int i = 0; i < 10; ++i) customers.push_back(Spawn({{far, 1}}, {-13.0f + 0.2f * static_cast<float>(i), 0, 0}));
  // The level's regrowing sources stand still: their new goods are not the customers' walk.
  for (engine::GameObject* root : engine::SceneLoader::FindLoaded("Level_01").RootObjects()) {
    std::vector<Game::Scripts::Runtime::Interactions::RestorableItems*> sources;
    root->GetComponentsInChildren(sources);
    for (auto* source : sources) source->GetGameObject()->SetActive(false);
  }
  Run(0.5f);  // warm: turns, fades and first steps done
  testing_support::AllocationCounter counter;
  Run(1.0f);
  EXPECT_EQ(counter.Count(), 0u);
  for (Customer* c : customers) {
    EXPECT_EQ(c->TargetTaker(), far);
    EXPECT_NE(c->RequestPanel(), nullptr);
    EXPECT_LT(c->Owner()->GetTransform().Position().x, 11.0f);  // still on the way
  }
}

}  // namespace
}  // namespace customers_test
