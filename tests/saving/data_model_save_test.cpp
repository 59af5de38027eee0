/*
 * Saves two small data models through DataModelSave and the save system, then checks what returns
 * from the file and when a member falls back to its default. The fixture owns the models and the
 * save object and registers the save before any test calls Init. Tests change live values between
 * saving and loading, so a restored value can be told from one that was never touched.
 */
#include <gtest/gtest.h>

#include "mvvm/members/properties.h"
#include "saving/data_model_save.h"
#include "tests/saving/save_system_fixture.h"

namespace {
namespace rt = corvane::MVVM::Runtime;
namespace members = corvane::MVVM::Runtime::Members;
using corvane::Saving::Runtime::AdaptableSave;
using corvane::Saving::Runtime::Array;
using corvane::Saving::Runtime::DataModelSave;
using corvane::Saving::Runtime::MemberSaveRecord;
using corvane::Saving::Runtime::Value;
using saving_tests::SaveSystemTest;

// The model takes ownership; the returned pointer stays usable only while the model lives. Callers
// pass a value that differs from the default, so a test can see which of the two was applied.
template <class M, class V>
M* Member(rt::DataModel& model, const std::string& guid, V value, V defaultValue) {
  auto m = std::make_unique<M>();
  m->SetName(guid);
  m->SetGUIDField(rt::DataModelMember::GUIDField(guid, "NO_ID", false));
  m->SetValueWithoutNotify(value);
  m->SetDefaultValue(defaultValue);
  m->SetSaveStateFlag(true);
  return model.AddMember(std::move(m));
}

class DataModelSaveTest : public SaveSystemTest {
 protected:
  void SetUp() override {
    SaveSystemTest::SetUp();
    wallet = std::make_unique<rt::DataModel>();
    wallet->SetGUID("wallet");
    coins = Member<members::IntProperty>(*wallet, "coins", 0, 10);
    name = Member<members::StringProperty>(*wallet, "name", std::string(), std::string("shop"));
    level = std::make_unique<rt::DataModel>();
    level->SetGUID("level");
    index = Member<members::LongProperty>(*level, "index", std::int64_t{0}, std::int64_t{1});
    save = std::make_unique<DataModelSave>();
    save->SetSaveID(SaveID("Models"));
    save->Models() = {engine::Ref<rt::DataModel>(wallet.get()), engine::Ref<rt::DataModel>(level.get())};
    system->Saves().emplace_back(save.get());
    system->SetLogEvents(false);
  }
  // Declared before save, so save, which refers to these models, is destroyed first.
  std::unique_ptr<rt::DataModel> wallet, level;
  members::IntProperty* coins = nullptr;
  members::StringProperty* name = nullptr;
  members::LongProperty* index = nullptr;
  std::unique_ptr<DataModelSave> save;
};

TEST_F(DataModelSaveTest, FirstStartGivesEveryListedModelItsDefaults) {
  // No file exists yet, so Init loads nothing and applies the defaults: coins goes from 0 to 10.
  system->Init();
  EXPECT_FALSE(save->SuccessfulyLoaded());
  EXPECT_EQ(coins->Value(), 10);
  EXPECT_EQ(name->Value(), "shop");
  EXPECT_EQ(index->Value(), 1);
}

TEST_F(DataModelSaveTest, StateSurvivesASaveAndLoadAsMemberRecords) {
  system->Init();
  coins->SetValue(250);
  name->SetValue("corner store");
  index->SetValue(4);
  system->SaveAll();
  auto entries = system->LoadFile("Models").As<Array<AdaptableSave::Entry>>();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].key, "wallet");
  auto records = entries[0].value.As<Array<MemberSaveRecord>>();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].guid, "coins");
  EXPECT_EQ(records[0].data.As<std::int32_t>(), 250);
  EXPECT_EQ(entries[0].value.TypeName(), "corvane.MVVM.Runtime.DataModel+MemberSave[]");

  coins->SetValue(0);
  index->SetValue(0);
  system->LoadAll();
  EXPECT_EQ(coins->Value(), 250);
  EXPECT_EQ(name->Value(), "corner store");
  EXPECT_EQ(index->Value(), 4);
}

TEST_F(DataModelSaveTest, AModelMissingFromTheFileTakesItsDefaults) {
  system->Init();
  Array<AdaptableSave::Entry> onlyLevel{{"level", Value::Of(DataModelSave::ToRecords({{"index", std::int64_t{7}}}))}};
  // The file holds an entry for level only. Loading it puts coins back to 10 instead of keeping
  // 99, so state from before the load does not linger.
  system->SaveFile(Value::Of(onlyLevel), "Models");
  coins->SetValue(99);
  system->Load(*save);
  EXPECT_EQ(coins->Value(), 10);
  EXPECT_EQ(index->Value(), 7);
}

TEST_F(DataModelSaveTest, RuntimeModelsAreSavedButRestoredOnlyOnRequest) {
  system->Init();
  rt::DataModel extra;
  extra.SetGUID("extra");
  auto* points = Member<members::FloatProperty>(extra, "points", 1.5f, 0.0f);
  save->RuntimeModels().Add(&extra);
  system->SaveAll();
  points->SetValue(3.0f);
  system->LoadAll();
  // LoadAll skips runtime models, so the live 3.0 stays until LoadModel applies the saved 1.5.
  EXPECT_EQ(points->Value(), 3.0f);
  save->LoadModel(extra);
  EXPECT_EQ(points->Value(), 1.5f);
}

TEST_F(DataModelSaveTest, WrongValuesAndDuplicateModelsFail) {
  system->Init();
  Array<AdaptableSave::Entry> wrong{{"wallet", Value::Of(std::string("not records"))}};
  system->SaveFile(Value::Of(wrong), "Models");
  EXPECT_THROW(system->Load(*save), engine::InvalidCastException);
  // Listing wallet twice would write its key twice, so Save throws.
  save->Models().emplace_back(wallet.get());
  EXPECT_THROW(system->Save(*save), engine::ArgumentException);
}

TEST_F(DataModelSaveTest, SaveTriggersSaveEverything) {
  rt::DataModel events;
  auto trigger = std::make_unique<rt::VoidEvent>();
  trigger->SetGUIDField(rt::DataModelMember::GUIDField("save_now", "NO_ID", false));
  auto* raw = events.AddMember(std::move(trigger));
  system->SaveTriggers().emplace_back(raw);
  system->Init();
  int saves = 0;
  corvane::Saving::Runtime::SaveSystem::onBeforeSave.Add([&] { ++saves; });
  raw->Invoke();
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(system->SaveExists("Models"));
  // After Destory the trigger no longer reaches the system, so a second Invoke leaves the count at
  // 1. The event itself still belongs to the events model and may be invoked.
  system->Destory();
  raw->Invoke();
  EXPECT_EQ(saves, 1);
}

}  // namespace
