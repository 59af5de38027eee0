/*
 * Loads pools declared as JSON assets, starts a driver and checks what the pooling settings made
 * of them. The settings list containers, the containers list pool objects, and starting the driver
 * walks these in order and builds the pools, recording a failure when an entry is wrong. The later
 * tests use the pools built this way, directly or through typed references, and check which
 * element types are accepted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/log.h"
#include "engine/scene_loader.h"
#include "pooling/pool_object_reference.h"
#include "pooling/pooling_project_settings.h"
#include "tests/pooling/pool_testing.h"
#include "engine/type_registration.h"

namespace {
using corvane::Pooling::Runtime::PoolObjectReference;
using corvane::Pooling::Runtime::UniversalPoolObject;
using engine::AssetStore;
using pool_testing::PooledThing;
using pool_testing::DerivedThing;
using pool_testing::Unrelated;

const char* TEMPLATES = R"({"template": {"id": "thing", "object": {"name": "Thing", "components": [{"type": "PooledThing"}]}}})";

// Both arguments are raw JSON pasted into the content: the field object of "things" and the
// container list of the settings. The pool "more" is itself valid, so whether it was built tells
// if startup got past "things".
std::string Pools(const std::string& poolFields, const std::string& containers) {
  return R"({"assets": [
    {"id": "things", "type": "UniversalPoolObject", "fields": )" + poolFields + R"(},
    {"id": "more", "type": "UniversalPoolObject", "fields": {"_serializedTargetType": "PooledThing", "_elementTemplate": {"asset": "thing"}}},
    {"id": "first", "type": "PoolObjectsContainer", "fields": {"_poolObjects": [{"asset": "things"}]}},
    {"id": "second", "type": "PoolObjectsContainer", "fields": {"_poolObjects": [{"asset": "more"}]}},
    {"id": "Pooling", "type": "PoolingProjectSettings", "fields": {"_containers": )" + containers + "}}]}";
}

const char* GOOD_POOL = R"({"_serializedTargetType": "PooledThing", "_elementTemplate": {"asset": "thing"},
                            "_config": {"defaultCapacity": 2, "maxSize": 4}})";

class PoolAssetsTest : public ::testing::Test {
 protected:
  // The content has to be loaded between making the driver and starting it, because the pools are
  // built during Start.
  void Start(const std::string& poolFields, const std::string& containers = R"([{"asset": "first"}, {"asset": "second"}])") {
    driver = std::make_unique<engine::Driver>();
    AssetStore::LoadTexts({{"templates.json", TEMPLATES}, {"pools.json", Pools(poolFields, containers)}});
    driver->Start();
  }
  UniversalPoolObject* Pool(const char* id) { return AssetStore::Get<UniversalPoolObject>(id); }

  // Declared before the driver and so destroyed after it, which keeps the capture in place while
  // the driver shuts down.
  engine::LogCapture log;
  std::unique_ptr<engine::Driver> driver;
};

TEST_F(PoolAssetsTest, DeclaredPoolsAreReadyBeforeTheFirstSceneAndLastAcrossScenes) {
  Start(GOOD_POOL);
  EXPECT_TRUE(driver->StartupFailures().empty());
  UniversalPoolObject* things = Pool("things");
  ASSERT_NE(things->Pool(), nullptr);
  EXPECT_EQ(things->Pool()->Parent()->Name(), "Thing_pool");
  // The pool's parent lives in the persistent scene, which is why its elements outlast a scene
  // load.
  EXPECT_TRUE(things->Pool()->Parent()->GetScene().IsPersistent());
  EXPECT_EQ(things->Pool()->Config().maxSize, 4);

  PoolObjectReference<PooledThing> ref(things);
  EXPECT_FALSE(ref.IsInvalid());
  PooledThing* a = ref.Get();
  ASSERT_NE(a, nullptr);
  ref.Release(a);
  engine::SceneLoader::Register("Level", [] { engine::GameObject::Create("level"); });
  engine::SceneLoader::Load("Level");
  driver->Step();
  EXPECT_EQ(ref.Get(), a);
  a->ReturnToPool();
  EXPECT_THROW(a->ReturnToPool(), engine::InvalidOperationException);
}

// Each case breaks one entry that comes before "more". Exactly one failure is recorded, and "more"
// gets no pool although its own fields are correct.
TEST_F(PoolAssetsTest, AuthoringErrorsStopTheRemainingPools) {
  struct Case {
    const char* name;
    std::string poolFields;
    std::string containers;
    std::string failure;
  };
  const Case cases[] = {
      {"missing container", GOOD_POOL, R"([{"asset": "first"}, null, {"asset": "second"}])",
       "PoolingProjectSettings.Init: PoolObjectsContainer at index 1 is null! Check your project settings."},
      {"missing template", R"({"_serializedTargetType": "PooledThing"})", R"([{"asset": "first"}, {"asset": "second"}])",
       "PoolingProjectSettings.Init: Pool element template is null! Check things."},
      {"unknown type", R"({"_serializedTargetType": "Nope", "_elementTemplate": {"asset": "thing"}})",
       R"([{"asset": "first"}, {"asset": "second"}])",
       "PoolingProjectSettings.Init: Pool target type not found. Serialized type data: Nope"},
      {"template without the type", R"({"_serializedTargetType": "Unrelated", "_elementTemplate": {"asset": "thing"}})",
       R"([{"asset": "first"}, {"asset": "second"}])",
       "PoolingProjectSettings.Init: Pool element template thing of things has no Unrelated component."},
  };
  for (const Case& c : cases) {
    Start(c.poolFields, c.containers);
    EXPECT_EQ(driver->StartupFailures(), (std::vector<std::string>{c.failure})) << c.name;
    EXPECT_EQ(Pool("more")->Pool(), nullptr) << c.name;
    // Ends this run before the next Start, whose make_unique would otherwise construct a second
    // driver while this one still exists.
    driver.reset();
  }
}

TEST_F(PoolAssetsTest, RequestedTypesMustBeTheTargetOrDeriveFromIt) {
  Start(GOOD_POOL);
  UniversalPoolObject* things = Pool("things");
  try {
    things->Get<Unrelated>();
    FAIL() << "expected an error";
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Invalid requested type Unrelated. Pool target type is PooledThing.");
  }
  // A base of the target type is refused as well.
  EXPECT_THROW(things->Get<engine::Component>(), engine::InvalidOperationException);
  // The type is checked before the element, so a null element still gives the type error.
  EXPECT_THROW(things->Release<Unrelated>(nullptr), engine::InvalidOperationException);
  // A derived type is accepted; elements that are not one go back to the pool.
  EXPECT_EQ(things->Get<DerivedThing>(), nullptr);
  // The PooledThing made for the request was not a DerivedThing and was put back, so it is
  // inactive and not lost.
  EXPECT_EQ(things->Pool()->CountActive(), 0);
  EXPECT_EQ(things->Pool()->CountInactive(), 1);
}

// A reference is valid when the pool's target type is, or derives from, the reference's own type.
// This runs opposite to Get on the pool object: Component is valid here and DerivedThing is not.
TEST_F(PoolAssetsTest, ReferencesAreInvalidWhenThePoolCannotServeTheirType) {
  Start(GOOD_POOL);
  UniversalPoolObject* things = Pool("things");
  // An empty reference does not count as invalid, yet calling Get on it throws, as the last check
  // shows.
  EXPECT_FALSE(PoolObjectReference<PooledThing>().IsInvalid());
  EXPECT_FALSE(PoolObjectReference<PooledThing>(things).IsInvalid());
  EXPECT_FALSE(PoolObjectReference<engine::Component>(things).IsInvalid());
  EXPECT_TRUE(PoolObjectReference<Unrelated>(things).IsInvalid());
  EXPECT_TRUE(PoolObjectReference<DerivedThing>(things).IsInvalid());
  // The stored type name is looked at again on each check, so changing it after the pool was built
  // makes the reference invalid.
  things->SetSerializedTargetType("Nope");
  EXPECT_TRUE(PoolObjectReference<PooledThing>(things).IsInvalid());
  EXPECT_THROW(PoolObjectReference<PooledThing>().Get(), engine::NullReferenceException);
}

// Gives scene content a component with a pool reference to fill.
class Holder : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("pool", &Holder::pool);
  }
  PoolObjectReference<PooledThing> pool;
};
// Scene JSON must use this registered name, which differs from the class name.
ENGINE_REGISTER_TYPE(Holder, "PoolReferenceHolder");

TEST_F(PoolAssetsTest, ReferencesLoadFromSceneFields) {
  Start(GOOD_POOL);
  AssetStore::LoadTexts({{"level.json", R"({"scene": {"name": "Shop", "objects": [{"name": "spawner", "components": [
      {"type": "PoolReferenceHolder", "fields": {"pool": {"_pool": {"asset": "things"}}}}]}]}})"}});
  engine::SceneLoader::Load("Shop");
  auto* holder = engine::SceneLoader::ActiveScene().RootObjects().front()->GetComponent<Holder>();
  ASSERT_NE(holder, nullptr);
  // The asset id in the JSON has resolved to the very pool object that the store holds.
  EXPECT_EQ(holder->pool.Pool(), Pool("things"));
  EXPECT_NE(holder->pool.Get(), nullptr);
}

}  // namespace
