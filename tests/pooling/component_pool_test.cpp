/*
 * Runs component pools under a live driver: elements are made from an inactive source object,
 * handed out, released and destroyed while the tests compare counts, parents and notifications.
 * Elements report through the global g_calls into the fixture's own list, so that pointer is set
 * before a pool exists, and tests clear the list when they want to look at later steps alone. The
 * second fixture covers the record pool, which also keeps track of the elements it has handed out.
 */
#include <gtest/gtest.h>

#include "engine/scene_loader.h"
#include "pooling/component_pool.h"
#include "pooling/component_record_pool.h"
#include "tests/pooling/pool_testing.h"
#include "tests/testing/driver_fixture.h"

namespace {
using corvane::Pooling::Runtime::ComponentPool;
using corvane::Pooling::Runtime::ComponentRecordPool;
using corvane::Pooling::Runtime::PoolConfig;
using engine::GameObject;
using pool_testing::PooledThing;
using Calls = std::vector<std::string>;

// Pools are locals of the test bodies, so they are gone before TearDown runs.
class ComponentPoolTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    pool_testing::g_calls = &calls;
    auto* source = GameObject::Create("Thing");
    // The source is inactive, so an active element in a test shows that Get switched it on.
    source->SetActive(false);
    thing = source->AddComponent<PooledThing>();
  }
  void TearDown() override {
    // The base teardown runs while g_calls is still set; whatever an element reports during it
    // lands in calls, which lives until the fixture is destroyed.
    DriverTest::TearDown();
    pool_testing::g_calls = nullptr;
  }
  static PoolConfig Config(int maxSize, bool abstraction = true) {
    PoolConfig c;
    c.maxSize = maxSize;
    c.abstractionSupport = abstraction;
    return c;
  }

  PooledThing* thing = nullptr;
  Calls calls;
};

TEST_F(ComponentPoolTest, GetCreatesThenReusesTheLastReleasedElement) {
  ComponentPool<PooledThing> pool(thing);
  PooledThing* a = pool.Get();
  PooledThing* b = pool.Get();
  EXPECT_EQ(calls, (Calls{"Thing create", "Thing get", "Thing create", "Thing get"}));
  EXPECT_EQ(a->Pool(), &pool);
  EXPECT_TRUE(a->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(a->GetGameObject()->Parent(), pool.Parent());
  EXPECT_EQ(pool.Parent()->Name(), "Thing_pool");
  EXPECT_EQ(pool.Parent()->Parent()->Name(), "pools_v2");
  calls.clear();

  pool.Release(a);
  pool.Release(b);
  EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
  // Inactive elements come back last in, first out: a then b were released, so b is handed out
  // first.
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(calls, (Calls{"Thing release", "Thing release", "Thing get", "Thing get"}));
  EXPECT_EQ(pool.CountAll(), 2);
  EXPECT_EQ(pool.CountActive(), 2);
  EXPECT_EQ(pool.CountInactive(), 0);
}

// The second release goes through the element's own ReturnToPool, which must raise the pool's
// error before any notification or count changes.
TEST_F(ComponentPoolTest, ReleasingTwiceIsAnErrorAndChangesNothing) {
  ComponentPool<PooledThing> pool(thing);
  PooledThing* a = pool.Get();
  pool.Release(a);
  calls.clear();
  try {
    a->ReturnToPool();
    FAIL() << "expected an error";
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Thing is released to its pool a second time.");
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(pool.CountInactive(), 1);
  EXPECT_THROW(pool.Release(static_cast<PooledThing*>(nullptr)), engine::ArgumentException);
}

// maxSize limits the inactive elements, not those handed out: with a limit of 1 both Gets succeed,
// a is kept on release and b is destroyed.
TEST_F(ComponentPoolTest, ReleaseBeyondMaxSizeDestroysTheSurplus) {
  ComponentPool<PooledThing> pool(thing, nullptr, Config(1));
  PooledThing* a = pool.Get();
  PooledThing* b = pool.Get();
  engine::Ref<GameObject> bObject(b->GetGameObject());
  calls.clear();
  pool.Release(a);
  pool.Release(b);
  // The surplus element still hears its release before its destruction.
  EXPECT_EQ(calls, (Calls{"Thing release", "Thing release", "Thing destroy"}));
  EXPECT_FALSE(bObject);
  EXPECT_EQ(pool.CountInactive(), 1);
  // A destroyed surplus element leaves the total too, which falls from 2 to 1.
  EXPECT_EQ(pool.CountAll(), 1);
  // A limit of 0 is refused by the constructor.
  EXPECT_THROW(ComponentPool<PooledThing>(thing, nullptr, Config(0)), engine::ArgumentException);
}

// With abstraction support off, the pool neither notifies its elements nor gives them a link back,
// but still counts them.
TEST_F(ComponentPoolTest, WithoutAbstractionSupportElementsHearNothing) {
  ComponentPool<PooledThing> pool(thing, nullptr, Config(10, false));
  PooledThing* a = pool.Get();
  pool.Release(a);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(a->Pool(), nullptr);
  a->ReturnToPool();  // knows no pool: nothing happens
  EXPECT_EQ(pool.CountInactive(), 1);
}

// The pool dies while a is handed out: the element loses its link, stays active, and returning it
// does nothing.
TEST_F(ComponentPoolTest, ElementsOutliveTheirPoolSafely) {
  PooledThing* a = nullptr;
  {
    ComponentPool<PooledThing> pool(thing);
    a = pool.Get();
  }
  EXPECT_EQ(a->Pool(), nullptr);
  a->ReturnToPool();
  EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
}

TEST_F(ComponentPoolTest, PooledElementsAndNotificationsSurviveSceneLoads) {
  ComponentPool<PooledThing> pool(thing, nullptr);
  PooledThing* a = pool.Get();
  PooledThing* b = pool.Get();
  // b is handed out into the level; a goes back before the level changes.
  GameObject* level = GameObject::Create("level");
  // Leaving the pool's parent ties b to the level, so it is unloaded with it, while a waits under
  // the pool's parent and survives.
  b->GetGameObject()->SetParent(level);
  pool.Release(a);
  engine::Ref<PooledThing> bRef(b);
  engine::SceneLoader::Register("Next", [] { GameObject::Create("next"); });
  engine::SceneLoader::Load("Next");
  Step();
  EXPECT_FALSE(bRef);  // unloaded with the level
  calls.clear();
  EXPECT_EQ(pool.Get(), a);
  pool.Release(a);
  EXPECT_THROW(pool.Release(a), engine::InvalidOperationException);
  // The refused second release adds no entry.
  EXPECT_EQ(calls, (Calls{"Thing get", "Thing release"}));
  EXPECT_EQ(pool.CountActive(), 1);  // b never came back
}

// By default a release undoes any reparenting by the user; with the setting off, the element stays
// where it was put.
TEST_F(ComponentPoolTest, ReleaseMovesTheElementBackUnderTheParentUnlessTurnedOff) {
  ComponentPool<PooledThing> pool(thing);
  GameObject* shelf = GameObject::Create("shelf");
  PooledThing* a = pool.Get();
  a->GetGameObject()->SetParent(shelf);
  pool.Release(a);
  EXPECT_EQ(a->GetGameObject()->Parent(), pool.Parent());
  pool.SetSetParentOnRelease(false);
  a = pool.Get();
  a->GetGameObject()->SetParent(shelf);
  pool.Release(a);
  EXPECT_EQ(a->GetGameObject()->Parent(), shelf);
}

// Get must skip an inactive element that was destroyed behind the pool's back and create a new
// one; the dead one no longer counts, so the total is 1.
TEST_F(ComponentPoolTest, InactiveElementsDestroyedFromOutsideAreDropped) {
  ComponentPool<PooledThing> pool(thing);
  PooledThing* a = pool.Get();
  pool.Release(a);
  GameObject::Destroy(a->GetGameObject());
  calls.clear();
  PooledThing* fresh = pool.Get();
  EXPECT_NE(fresh, a);
  EXPECT_EQ(calls, (Calls{"Thing create", "Thing get"}));
  EXPECT_EQ(pool.CountAll(), 1);
}

// Clear touches the inactive elements alone. The handed-out b still counts as active and can be
// released afterwards, bringing the active count to 0.
TEST_F(ComponentPoolTest, ClearDestroysInactiveElementsAndKeepsTheActiveCount) {
  ComponentPool<PooledThing> pool(thing);
  PooledThing* a = pool.Get();
  PooledThing* b = pool.Get();
  pool.Release(a);
  calls.clear();
  pool.Clear();
  EXPECT_EQ(calls, (Calls{"Thing destroy"}));
  EXPECT_EQ(pool.CountInactive(), 0);
  EXPECT_EQ(pool.CountActive(), 1);
  pool.Release(b);
  EXPECT_EQ(pool.CountActive(), 0);
}

TEST_F(ComponentPoolTest, ScopedGetReleasesAtTheEndOfTheScope) {
  ComponentPool<PooledThing> pool(thing);
  {
    PooledThing* a = nullptr;
    // The returned scope object owns the release, so it has to be kept in a variable; a itself is
    // filled through the argument.
    auto scope = pool.Get(a);
    EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
    EXPECT_EQ(pool.CountActive(), 1);
  }
  EXPECT_EQ(pool.CountInactive(), 1);
}

class RecordPoolTest : public ComponentPoolTest {};

TEST_F(RecordPoolTest, ReleaseAllThenGetReusesTheSameElementsInOrder) {
  ComponentRecordPool<PooledThing> pool(thing);
  std::vector<PooledThing*> row{pool.Get(), pool.Get(), pool.Get()};
  ASSERT_EQ(pool.ActiveElements().size(), 3u);
  EXPECT_EQ(pool.ActiveElements()[1].Get(), row[1]);
  pool.Release(row[1]);
  EXPECT_EQ(pool.ActiveElements().size(), 2u);
  // Takes back the one just released, so three elements are out again without a fourth being
  // created.
  pool.Get();
  calls.clear();

  pool.ReleaseAll();
  EXPECT_TRUE(pool.ActiveElements().empty());
  EXPECT_EQ(pool.CountInactive(), 3);
  for (int i = 0; i < 3; ++i) pool.Get();
  EXPECT_EQ(pool.CountAll(), 3);
  // Three Gets after ReleaseAll are served from the three inactive elements, hence no create
  // entry.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Thing create"), 0);
}

TEST_F(RecordPoolTest, ClearDestroysHandedOutElementsToo) {
  auto pool = std::make_unique<ComponentRecordPool<PooledThing>>(thing);
  engine::Ref<PooledThing> a(pool->Get());
  // The first element is still out, so this Get creates a second one, leaving one active and one
  // inactive for Clear.
  pool->Release(pool->Get());
  pool->Clear();
  EXPECT_FALSE(a);
  EXPECT_EQ(pool->CountAll(), 0);
  pool.reset();
  // Clear left nothing handed out, so destroying the pool has nothing to report.
  EXPECT_FALSE(log.Contains("Active elements in Thing were not released!"));
}

TEST_F(RecordPoolTest, GoingAwayWithElementsHandedOutIsReported) {
  auto pool = std::make_unique<ComponentRecordPool<PooledThing>>(thing);
  pool->Get();
  pool.reset();
  EXPECT_EQ(log.Texts(engine::LogType::Error), (Calls{"Active elements in Thing were not released!"}));
}

}  // namespace
