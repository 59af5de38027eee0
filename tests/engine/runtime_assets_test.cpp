// Data assets made at run time: fresh instances and copies outside the asset store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/runtime_assets.h"
#include "engine/type_registration.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::Ref;
using engine::RuntimeAssets;

// Points at the running test's event list. While it is null, the hooks record nothing.
std::vector<std::string>* g_events = nullptr;

class Recipe : public engine::Asset {
 public:
  int servings = 1;
  std::vector<float> weights;
  Ref<Recipe> base;
  void OnAssetLoaded() override { Note("loaded"); }
  void OnAssetUnloaded() override { Note("unloaded"); }
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("servings", &Recipe::servings).Add("weights", &Recipe::weights).Add("base", &Recipe::base);
  }

 private:
  void Note(const char* what) {
    // An asset without a name leaves a leading space, which is why the tests expect " loaded" for
    // one made by Create.
    if (g_events) g_events->push_back(Name() + " " + what);
  }
};
// The name given here is what the "type" entry in the JSON texts refers to.
ENGINE_REGISTER_TYPE(Recipe, "TestRecipe");

class Unregistered : public engine::Asset {};

class RuntimeAssetsTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    g_events = &events;
  }
  void TearDown() override {
    // Cleared before the base teardown, so hooks that run from here on record nothing and no
    // pointer to events outlives the fixture.
    g_events = nullptr;
    DriverTest::TearDown();
  }
  std::vector<std::string> events;
};

TEST_F(RuntimeAssetsTest, ACopyTakesTheFieldsAndStaysOutsideTheStore) {
  engine::AssetStore::LoadTexts({{"recipes.json", R"({"assets": [
    {"id": "plain", "type": "TestRecipe"},
    {"id": "soup", "type": "TestRecipe", "fields": {"servings": 4, "weights": [0.5, 2], "base": {"asset": "plain"}}}]})"}});
  auto* soup = engine::AssetStore::Get<Recipe>("soup");
  // Drops what was recorded while the store loaded its own assets, leaving the events of the copy
  // and the fresh instance.
  events.clear();
  Recipe* copy = RuntimeAssets::Copy(*soup);
  ASSERT_NE(copy, soup);
  EXPECT_EQ(copy->Name(), "soup");
  EXPECT_EQ(copy->servings, 4);
  EXPECT_EQ(copy->weights, (std::vector<float>{0.5f, 2.0f}));
  // The reference is copied as a reference: the copy shares the store's "plain" and does not get a
  // second one.
  EXPECT_EQ(copy->base.Get(), engine::AssetStore::Get<Recipe>("plain"));
  EXPECT_EQ(copy->Id(), "");
  // The store still lists just plain and soup. The copy has an empty id and is counted by
  // RuntimeAssets instead.
  EXPECT_EQ(engine::AssetStore::All<Recipe>().size(), 2u);
  copy->servings = 9;
  EXPECT_EQ(soup->servings, 4);

  Recipe* fresh = RuntimeAssets::Create<Recipe>();
  EXPECT_EQ(fresh->servings, 1);
  EXPECT_EQ(RuntimeAssets::Count(), 2u);
  // The copy already has its name when its loaded hook runs, so the event reads "soup loaded".
  EXPECT_EQ(events, (std::vector<std::string>{"soup loaded", " loaded"}));
}

TEST_F(RuntimeAssetsTest, DestroyingEndsTheAssetAndRefusesStoreAssets) {
  engine::AssetStore::LoadTexts({{"recipes.json", R"({"assets": [{"id": "soup", "type": "TestRecipe"}]})"}});
  Recipe* copy = RuntimeAssets::Copy(*engine::AssetStore::Get<Recipe>("soup"));
  Ref<Recipe> ref(copy);
  events.clear();
  RuntimeAssets::Destroy(copy);
  // The Ref notices that its target has ended, where a raw pointer such as copy would be left
  // dangling.
  EXPECT_FALSE(ref);
  EXPECT_EQ(RuntimeAssets::Count(), 0u);
  EXPECT_EQ(events, (std::vector<std::string>{"soup unloaded"}));
  EXPECT_THROW(RuntimeAssets::Destroy(engine::AssetStore::Get<Recipe>("soup")), engine::ArgumentException);
  Unregistered loose;
  // The cast leaves Asset as the static type. Unregistered has no ENGINE_REGISTER_TYPE entry, so
  // there is no type to make a copy from.
  EXPECT_THROW(RuntimeAssets::Copy(static_cast<const engine::Asset&>(loose)), engine::NotSupportedException);
}

TEST_F(RuntimeAssetsTest, TheEndOfARunEndsTheAssetsMadeInIt) {
  Ref<Recipe> ref(RuntimeAssets::Create<Recipe>());
  // Destroying the driver ends the run, and the assets made in it get their unloaded hook before
  // they go.
  driver.reset();
  EXPECT_FALSE(ref);
  EXPECT_EQ(RuntimeAssets::Count(), 0u);
  EXPECT_EQ(events, (std::vector<std::string>{" loaded", " unloaded"}));
  // Puts a started driver back so that the fixture is torn down in its usual state.
  driver = std::make_unique<engine::Driver>();
  driver->Start();
}

}  // namespace
