// A frame of the busy store: level 1 from the repo's content with 50 customers walking to
// three shelves, receiving goods (flying into their carts), queueing at one desk whose cashier
// assistant serves them (purchases flying into boxes, banknotes onto the pile), and leaving,
// replaced at the door as they go. Compared with the same store without customers, it gives
// the customers' share of a frame and their cost per customer.
#include <benchmark/benchmark.h>

#include "game/customers/cashier_assistant.h"
#include "tests/game/customers/store_fixture.h"
#include "tests/testing/alloc_counter.h"

namespace {

using namespace customers_test;

class BusyStore : public StoreTest {
 public:
  void TestBody() override {}
  using StoreTest::Step;
  void Open() { SetUp(); }
  void Close() { TearDown(); }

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

void BM_BusyStoreFrame(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  BusyStore store;
  store.Open();
  const int count = static_cast<int>(state.range(0));
  if (count > 0) store.Populate(count);
  testing_support::AllocationCounter counter;
  for (auto _ : state) store.Step();
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(counter.Count()) / state.iterations());
  state.counters["customers"] = count > 0 ? static_cast<double>(store.customers->CustomersCount()) : 0;
  state.counters["served"] = count > 0 ? static_cast<double>(store.customers->ReturnedCount()) : 0;
  store.Stop();
  store.Close();
}
BENCHMARK(BM_BusyStoreFrame)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
