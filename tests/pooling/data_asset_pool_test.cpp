// Pools of data assets: fresh instances or copies of a source, and the shared pool per type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime_assets.h"
#include "engine/type_registration.h"
#include "pooling/data_asset_pool.h"
#include "tests/testing/driver_fixture.h"

namespace {
using corvane::Pooling::Runtime::DataAssetPool;
using corvane::Pooling::Runtime::IPool;
using corvane::Pooling::Runtime::PoolConfig;
using corvane::Pooling::Runtime::PoolLink;
using corvane::Pooling::Runtime::SharedDataAssetPool;
using engine::Ref;

// Null means that notifications are dropped; the fixture points it at its own list for the length
// of a test.
std::vector<std::string>* g_calls = nullptr;

// An order slip that records its pool notifications.
class OrderSlip : public engine::Asset, public corvane::Pooling::Runtime::IPoolElement {
 public:
  int quantity = 1;
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    // Makes quantity a declared field under this name.
    f.Add("quantity", &OrderSlip::quantity);
  }
  IPool* Pool() const override { return _pool.Get(); }
  void SetPool(IPool* pool) override { _pool.Set(pool); }
  void OnCreateInPool() override { Write("create"); }
  void OnGetInPool() override { Write("get"); }
  void OnReleaseInPool() override { Write("release"); }
  void OnDestroyInPool() override { Write("destroy"); }

 private:
  void Write(const char* what) {
    // Writes the quantity at the moment of the call, so an entry tells which instance reported and
    // in what state.
    if (g_calls) g_calls->push_back(std::to_string(quantity) + " " + what);
  }
  PoolLink _pool;
};
ENGINE_REGISTER_TYPE(OrderSlip, "TestOrderSlip");

class DataAssetPoolTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    g_calls = &calls;
  }
  void TearDown() override {
    // Cleared before the base teardown, so elements destroyed by it record nothing.
    g_calls = nullptr;
    DriverTest::TearDown();
  }
  std::vector<std::string> calls;
};

// A released instance is not reset: quantity is set to 3 before the release and is still 3 at the
// next Get, as the last two entries show.
TEST_F(DataAssetPoolTest, WithoutASourceHandsOutFreshInstancesAndReusesReleasedOnes) {
  DataAssetPool<OrderSlip> pool;
  OrderSlip* a = pool.Get();
  EXPECT_EQ(a->quantity, 1);
  EXPECT_EQ(a->Pool(), &pool);
  a->quantity = 3;
  pool.Release(a);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.CountAll(), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"1 create", "1 get", "3 release", "3 get"}));
}

TEST_F(DataAssetPoolTest, WithASourceHandsOutCopiesAndDestroysTheSurplus) {
  OrderSlip* source = engine::RuntimeAssets::Create<OrderSlip>();
  source->quantity = 5;
  PoolConfig config;
  // Room for one inactive copy: a is kept, b is the surplus.
  config.maxSize = 1;
  DataAssetPool<OrderSlip> pool(source, config);
  OrderSlip* a = pool.Get();
  OrderSlip* b = pool.Get();
  EXPECT_NE(a, source);
  EXPECT_EQ(a->quantity, 5);
  // Marks b, so that the final "6 destroy" can have come from no other copy.
  b->quantity = 6;
  Ref<OrderSlip> surplus(b);
  pool.Release(a);
  pool.Release(b);
  EXPECT_FALSE(surplus);
  EXPECT_EQ(pool.CountInactive(), 1);
  EXPECT_EQ(engine::RuntimeAssets::Count(), 2u);  // the source and the kept copy
  EXPECT_EQ(calls.back(), "6 destroy");
}

// Get and the scoped Get draw on the same pool, so a comes back each time it was released.
TEST_F(DataAssetPoolTest, TheSharedPoolIsOnePerTypeAndStartsAgainWithEachRun) {
  OrderSlip* a = SharedDataAssetPool<OrderSlip>::Get();
  SharedDataAssetPool<OrderSlip>::Release(a);
  OrderSlip* b = nullptr;
  {
    auto scope = SharedDataAssetPool<OrderSlip>::Get(b);
    EXPECT_EQ(b, a);
  }
  EXPECT_EQ(SharedDataAssetPool<OrderSlip>::Get(), a);

  // The old driver must be gone first: assigning directly would construct the new one while the
  // old one still exists.
  driver.reset();
  driver = std::make_unique<engine::Driver>();
  driver->Start();
  Ref<OrderSlip> fresh(SharedDataAssetPool<OrderSlip>::Get());
  EXPECT_TRUE(fresh);
  // A count of 1 shows that the instance from the earlier run is gone and the new run made its
  // own.
  EXPECT_EQ(engine::RuntimeAssets::Count(), 1u);
}

}  // namespace
