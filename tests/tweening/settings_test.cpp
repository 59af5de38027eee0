/*
 * Loads JSON content texts into the asset store, runs the driver's start-up and checks what the
 * tween engines, the module pools and loaded tween data make of them. Start builds the driver,
 * loads the text and only then starts, so the settings asset is already in the store when the
 * start-up hooks read it. The engines are reached through static calls, so the tests look at the
 * result of Start there rather than through the driver. Failures take two routes: a bad setting is
 * collected during start-up, while a malformed curve already throws during loading.
 */
#include <gtest/gtest.h>

#include "engine/asset.h"
#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/log.h"
#include "engine/type_registration.h"
#include "tweening/base_tween_data.h"
#include "tweening/engines/segmented_engine.h"
#include "tweening/engines/tween_engines.h"
#include "tweening/engines/tweening_project_settings.h"
#include "tweening/modules/value_module.h"
#include "tweening/tween.h"
#include "tests/testing/alloc_counter.h"

namespace tweening_test {
namespace {

using namespace corvane::Tweening::Runtime;

// An authored asset holding tween data, as runners and data assets do.
class TweenDataAsset : public engine::Asset {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    // Maps the JSON key "data" to the member; the nested keys in the texts below are fields of
    // BaseTweenData itself.
    f.Add("data", &TweenDataAsset::data);
  }
  BaseTweenData data;
};
// The texts must use this registered name as their "type", not the C++ class name.
ENGINE_REGISTER_TYPE(TweenDataAsset, "TweeningTest.TweenDataAsset");

// A driver whose content is given as texts, loaded before the start-up phases.
class ContentTest : public ::testing::Test {
 protected:
  void Start(const std::string& json) {
    driver = std::make_unique<engine::Driver>();
    engine::AssetStore::LoadTexts({{"tweening.json", json}});
    driver->Start();
  }
  engine::LogCapture log;
  // Declared after log, so it is destroyed first, while the capture still exists.
  std::unique_ptr<engine::Driver> driver;
};

TEST_F(ContentTest, EnginesTakeTheirCapacitiesFromTheSettings) {
  Start(R"({"assets": [{"id": "tweening", "type": "TweeningProjectSettings", "fields": {
      "_updateCapacity": 3, "_fixedCapacity": 4, "_lateCapacity": 5, "_segmentedCapacity": 2, "_segmentSize": 7}}]})");
  EXPECT_EQ(TweenEngines::GetEngine(UpdateType::Update).MaxCount(), 3);
  EXPECT_EQ(TweenEngines::GetEngine(UpdateType::FixedUpdate).MaxCount(), 4);
  EXPECT_EQ(TweenEngines::GetEngine(UpdateType::LateUpdate).MaxCount(), 5);
  // The segmented engine's limit is a product: 2 segments of 7 tweens each give 14.
  EXPECT_EQ(TweenEngines::GetEngine(UpdateType::Segmented).MaxCount(), 14);
  // Eight tweens are one more than a segment holds, so seven fill the first and the last one lands
  // alone in the second.
  for (int i = 0; i < 8; ++i) Tween::Create(10.0f).Push(UpdateType::Segmented);
  auto& segmented = dynamic_cast<SegmentedEngine&>(TweenEngines::GetEngine(UpdateType::Segmented));
  EXPECT_EQ(segmented.Segments().size(), 2u);
  EXPECT_EQ(segmented.Segments()[1].Count(), 1);
}

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

// Past the pools' own limit of 10,000: engines that hold 12,000 tweens get module pools that
// keep 12,000 modules, so a second batch of that size takes all of its modules from the pool.
TEST_F(ContentTest, ModulePoolsKeepAsManyModulesAsTheEnginesHoldTweens) {
  constexpr int COUNT = 12000;
  Start(R"({"assets": [{"id": "tweening", "type": "TweeningProjectSettings", "fields": {"_updateCapacity": 12000}}]})");
  // The engines join the frame loop in this step, before the tweens are pushed.
  driver->Step();
  // Sized once and never resized, because the module callbacks hold pointers to its elements.
  std::vector<float> values(COUNT, 0.0f);
  auto batch = [&] {
    for (float& v : values) {
      float* target = &v;
      Tween::Create(0.01f)
          .AddModule(ValueModule<float>::Get([target] { return *target; }, [target](float x) { *target = x; }, &Lerp, 1.0f))
          .Push(UpdateType::Update);
    }
    driver->Step(0.02f);  // every tween ends and returns its module
  };
  batch();
  EXPECT_GE(ValueModule<float>::Pool().CountInactive(), COUNT);
  // Counting starts after the first batch, which may allocate while it fills the pools; the second
  // must run without a single allocation.
  testing_support::AllocationCounter counter;
  batch();
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(TweenEngines::GetEngine(UpdateType::Update).RunningCount(), 0);
}

TEST_F(ContentTest, CapacitiesThatCannotWorkFailTheStartUpHookByName) {
  Start(R"({"assets": [{"id": "tweening", "type": "TweeningProjectSettings", "fields": {"_segmentSize": 0}}]})");
  // Start does not throw for a bad setting: the failure is kept as text, with the hook, the asset
  // id and the field in it.
  ASSERT_EQ(driver->StartupFailures().size(), 1u);
  EXPECT_EQ(driver->StartupFailures()[0],
            "TweenEngines.InitRuntimeEngines: TweeningProjectSettings \"tweening\": _segmentSize is 0; it must be at "
            "least 1.");
}

TEST_F(ContentTest, TweenDataLoadsWithAPresetOrACurve) {
  Start(R"({"assets": [
      {"id": "pulse", "type": "TweeningTest.TweenDataAsset", "fields": {"data": {
          "delay": 0.5, "duration": 2, "maxLoopsCount": 3, "loopType": 1, "ignoreTimescale": true,
          "ease": {"_easeType": 1, "_funcPresetIndex": 4}}}},
      {"id": "curved", "type": "TweeningTest.TweenDataAsset", "fields": {"data": {
          "ease": {"_easeType": 0, "_curve": [[0, 0], [0.5, 1], [1, 0]]}}}}]})");
  const BaseTweenData& pulse = engine::AssetStore::Get<TweenDataAsset>("pulse")->data;
  EXPECT_FLOAT_EQ(pulse.delay, 0.5f);
  EXPECT_EQ(pulse.loopType, LoopType::PingPong);
  EXPECT_TRUE(pulse.ignoreTimescale);
  EXPECT_FLOAT_EQ(pulse.ease.func()(0.5f), 0.125f);  // Cubic.In

  const BaseTweenData& curved = engine::AssetStore::Get<TweenDataAsset>("curved")->data;
  // This asset gives only an ease, so the other fields keep the defaults of BaseTweenData.
  EXPECT_FLOAT_EQ(curved.duration, 3.0f);  // the default
  EXPECT_EQ(curved.maxLoopsCount, -1);
  TweenHandle h = Tween::Create(curved);
  // A quarter lies halfway between the keys (0, 0) and (0.5, 1), hence 0.5; three quarters lies
  // halfway down to (1, 0), hence 0.5 again.
  EXPECT_FLOAT_EQ(h.GetValue()->Ease()(0.25f), 0.5f);  // linear keys: straight segments
  EXPECT_FLOAT_EQ(h.GetValue()->Ease()(0.75f), 0.5f);
}

TEST_F(ContentTest, ABrokenCurveIsNamedWithItsPlace) {
  // Start is not called here, since the error has to come from LoadTexts itself.
  driver = std::make_unique<engine::Driver>();
  try {
    engine::AssetStore::LoadTexts({{"broken.json", R"({"assets": [{"id": "bad", "type": "TweeningTest.TweenDataAsset",
        "fields": {"data": {"ease": {"_curve": [[0, 0], [0, 1]]}}}}]})"}});
    FAIL() << "expected an error";
  } catch (const engine::ContentException& e) {
    // The path ends in the index of the offending key: key 1 has time 0, the same as key 0, so
    // equal times are refused too.
    EXPECT_STREQ(e.what(), "broken.json: at /assets/0/fields/data/ease/_curve/1: curve keys must be in increasing time order");
  }
}

}  // namespace
}  // namespace tweening_test
