// The busy store of the customers' benchmarks: level 1 from the repo's content with count
// customers walking to three shelves, receiving goods (flying into their carts), queueing at one
// desk whose cashier assistant serves them (purchases flying into boxes, banknotes onto the
// pile), and leaving, replaced at the door as they go.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "game/customers/cashier_assistant.h"
#include "tests/game/customers/store_fixture.h"

namespace customers_bench {

using namespace customers_test;

class BusyStore : public StoreTest {
 public:
  void TestBody() override {}
  using StoreTest::driver;
  using StoreTest::Run;
  using StoreTest::Step;
  // The fixture finds the content beside its source; the benchmark's build names it.
  void Open() {
    setenv("SHOPFLOOR_CONTENT", SHOPFLOOR_CONTENT_DIR, 0);
    SetUp();
  }
  void Close() { TearDown(); }
  // Asset texts added to the content before the game starts (settings of the benchmark).
  std::string extraAssets;
  void BeforeStart() override {
    if (!extraAssets.empty()) engine::AssetStore::LoadTexts({{"bench.json", extraAssets}});
  }

  // count customers at once, three shelves of 17 slots, a desk at the far end whose queue
  // runs back along the ground floor.
  void Populate(int count) {
    ProgressionData two, many;
    two._values = engine::AnimationCurve::Linear(0, 2, 10, 2);
    many._values = engine::AnimationCurve::Linear(0, static_cast<float>(count), 10, static_cast<float>(count));
    map->SetCurves(two, two, many);
    shelves = {Shelf("apples", -6, "Apple", 17, 1, 0.2f), Shelf("milk", -3, "Milk", 17, 1, 0.2f),
               Shelf("juice", 4.5f, "Juice", 17, 1, 0.2f)};
    for (CustomerTaker* shelf : shelves) slots.push_back(shelf->SlotsCount());
    desk = Desk("desk", 20, 0, 40, 0.6f);
    auto* assistant = engine::GameObject::Create("Assistant");
    assistant->AddComponent<CashierAssistant>();
    auto* character = assistant->AddComponent<Game::Scripts::Runtime::Character>();
    character->ForceInit();
    CustomerTaker::SetDebugTaking(true);
    Json controller = {{"name", "Customers"},
                       {"components",
                        {{{"type", "CustomersController"},
                          {"fields",
                           {{"_customerNavigationMap", Asset("customers/level_01_navigation")},
                            {"_customerPool", {{"_pool", Asset("customers/pool_customer")}}},
                            {"_spawnPoint", Ref("door")},
                            {"_delaySpawnCustomers", 0.2}}}}}},
                       {"children", {{{"id", "door"}, {"name", "Door"}, {"position", V({-13, 0, 0})}}}}};
    customers = Make(controller)->GetComponent<CustomersController>();
    Step();
    assistant->GetComponent<CashierAssistant>()->SetTargetCashDesk(desk);
    // Until the store is full and the first customers have been served and replaced.
    for (int frame = 0; frame < 60 * 120 && customers->ReturnedCount() < count; ++frame) Step();
  }
  void Stop() { CustomerTaker::SetDebugTaking(false); }

  std::vector<CustomerTaker*> shelves;
  std::vector<std::size_t> slots;
  CashDesk* desk = nullptr;
  CustomersController* customers = nullptr;
};

}  // namespace customers_bench
