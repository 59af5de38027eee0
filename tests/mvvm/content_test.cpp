// Data models authored in content: a model and its member assets and handles in components.
#include <gtest/gtest.h>

#include "engine/asset_store.h"
#include "engine/game_object.h"
#include "engine/type_registration.h"
#include "mvvm/mvvm_extensions.h"
#include "mvvm/value_provider.h"
#include "tests/mvvm/mvvm_test_support.h"
#include "tests/testing/driver_fixture.h"

namespace {
using namespace mvvm_test;

// A model and three members that it refers to by asset id, before they appear in the text. The
// GUIDs come in three forms: an object with "guid", a plain string, and a user-defined id that
// counts because usingUserDefinedId is set. Coins has a default unlike its value, so a reset can
// be told from a load.
const char* const WALLET = R"({"assets": [
  {"id": "Wallet", "type": "DataModel", "fields": {
    "guid": {"guid": "5f0c1a38-2b6d-4a53-9d7e-0c9b8e4f7a21"},
    "members": [{"asset": "Wallet.Coins"}, {"asset": "Wallet.Names"}, {"asset": "Wallet.Paid"}]}},
  {"id": "Wallet.Coins", "name": "Coins", "type": "IntProperty", "fields": {
    "guid": "b7e2f1c4-9a0d-4e3b-8c6f-2d1a5e9b7c30", "saveState": true, "value": 25, "defaultValue": 10}},
  {"id": "Wallet.Names", "name": "Names", "type": "StringCollectionProperty", "fields": {
    "guid": {"userDefinedId": "wallet-names", "usingUserDefinedId": true}, "saveState": true, "value": ["a", "b"]}},
  {"id": "Wallet.Paid", "name": "Paid", "type": "IntEventPreset", "fields": {
    "guid": "0aa3c5d2-6b7e-4f19-a2c8-93d4e5f60718", "preset": 3}}
]})";

// Holds a property, a value provider and an event, so one component covers the loading of all
// three kinds of handle.
class Purse : public engine::Component {
 public:
  corvane::MVVM::Runtime::Property<std::int32_t> coins;
  corvane::MVVM::Runtime::ValueProvider<float> limit;
  corvane::MVVM::Runtime::Event<std::int32_t> paid;
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    // These names are the keys looked up in the JSON, so content has to use exactly the same ones.
    f.Add("coins", &Purse::coins).Add("limit", &Purse::limit).Add("paid", &Purse::paid);
  }
};
ENGINE_REGISTER_TYPE(Purse, "TestPurse");

class ModelContentTest : public testing_support::DriverTest {};

TEST_F(ModelContentTest, ModelsAndMembersLoadWithGuidsValuesDefaultsAndFlags) {
  engine::AssetStore::LoadTexts({{"wallet.json", WALLET}});
  auto* wallet = engine::AssetStore::Get<rt::DataModel>("Wallet");
  ASSERT_NE(wallet, nullptr);
  EXPECT_EQ(wallet->GUID(), "5f0c1a38-2b6d-4a53-9d7e-0c9b8e4f7a21");
  ASSERT_EQ(wallet->Members().size(), 3u);
  auto* coins = engine::AssetStore::Get<members::IntProperty>("Wallet.Coins");
  // Content names members only from the model's side; loading fills in the link back from the
  // member.
  EXPECT_EQ(coins->Model(), wallet);
  EXPECT_EQ(coins->Value(), 25);
  EXPECT_EQ(coins->DefaultValue(), 10);
  EXPECT_TRUE(coins->SaveState());
  rt::DataModelMember* names = nullptr;
  // Looked up by the user-defined id, which takes the place of a generated GUID.
  EXPECT_TRUE(rt::MVVMExtensions::TryGetMember(*wallet, "wallet-names", names));
  EXPECT_EQ(names->Name(), "Names");
  // The state follows the order of the model's member list and holds the two members flagged with
  // saveState. The event has no such flag and is left out.
  EXPECT_EQ(wallet->GetState(), (std::vector<rt::MemberSave>{
                                    {"b7e2f1c4-9a0d-4e3b-8c6f-2d1a5e9b7c30", std::int32_t{25}},
                                    {"wallet-names", std::vector<std::string>{"a", "b"}}}));
  wallet->SetDefaultState();
  EXPECT_EQ(coins->Value(), 10);
}

TEST_F(ModelContentTest, HandlesInComponentsLoadAndWrongKindsAreCleared) {
  engine::AssetStore::LoadTexts({{"wallet.json", WALLET}});
  engine::GameObject* object = engine::GameObject::Create("purse");
  auto* good = object->AddComponent<Purse>();
  engine::Json fields = engine::Json::parse(R"({
    "coins": {"asset": "Wallet.Coins"}, "limit": {"mode": 1, "value": 2.5}, "paid": {"asset": "Wallet.Paid"}})");
  // Turns {"asset": id} into the object of that id in the store, so the texts must be loaded
  // before the fields. It hands back an object of whatever type it finds; whether the type fits is
  // decided when the handle is loaded.
  struct Context : engine::LoadContext {
    engine::Object* Resolve(const engine::Json& ref) override { return engine::AssetStore::Find(ref["asset"]); }
  } ctx;
  const engine::TypeInfo* info = engine::TypeRegistry::Find("TestPurse");
  engine::LoadFields(info->fields, good, fields, ctx);
  EXPECT_EQ(good->coins.Value(), 25);
  EXPECT_EQ(good->limit.Value(), 2.5f);
  std::vector<std::int32_t> payments;
  good->paid.GenericInvoked() += [&](const std::int32_t& v) { payments.push_back(v); };
  // Called without an argument, the event sends the preset 3 from the content.
  good->paid.Invoke();
  EXPECT_EQ(payments, std::vector<std::int32_t>{3});

  auto* wrong = object->AddComponent<Purse>();
  // Names holds a list of strings and cannot serve an int handle. Loading goes on, but empties the
  // handle and logs an error with both types.
  engine::LoadFields(info->fields, wrong, engine::Json::parse(R"({"coins": {"asset": "Wallet.Names"}})"), ctx);
  EXPECT_FALSE(wrong->coins.HasReference());
  EXPECT_EQ(log.Texts(engine::LogType::Error),
            std::vector<std::string>{"DataModelFieldValidator: invalid type reference, actual type was "
                                     "StringCollectionProperty, and target type is int"});
}

TEST_F(ModelContentTest, BrokenModelContentNamesThePlace) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each message gives the file, the JSON path and the reason. 1.5 is not rounded to an int, and 2
  // is not taken for true. In the last case the sprite takes index 0, so the path of the failing
  // model starts at /assets/1.
  const Case cases[] = {
      {R"({"assets": [{"id": "M", "type": "DataModel", "fields": {"members": [{"asset": "nope"}]}}]})",
       "m.json: at /assets/0/fields/members/0: reference to a missing asset 'nope'"},
      {R"({"assets": [{"id": "P", "type": "IntProperty", "fields": {"value": 1.5}}]})",
       "m.json: at /assets/0/fields/value: expected an integer"},
      {R"({"assets": [{"id": "P", "type": "BoolCollectionProperty", "fields": {"value": [true, 2]}}]})",
       "m.json: at /assets/0/fields/value/1: expected true or false"},
      {R"({"assets": [{"id": "S", "type": "Sprite"}, {"id": "M", "type": "DataModel", "fields": {"members": [{"asset": "S"}]}}]})",
       "m.json: at /assets/1/fields/members/0: the reference names S, which is of another type"},
  };
  for (const Case& c : cases) {
    try {
      engine::AssetStore::LoadTexts({{"m.json", c.json}});
      // Reached only if the load did not throw, which is a failure for every case here.
      ADD_FAILURE() << c.json;
    } catch (const engine::ContentException& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
