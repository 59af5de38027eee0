/*
 * Checks the JSON form of a data model's state, an array of {"guid", "data"} entries that
 * SerializeAsJSON writes and DeserializedAsJSON reads. The fixture fills a model with six value
 * members of different types and one event, and the tests compare texts, values and messages
 * against it. Reading has two stages: every entry is checked first, so a bad one leaves the
 * members as they were, and only then are values set. Members that a valid state does not mention
 * go back to their defaults.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "mvvm/mvvm_extensions.h"
#include "tests/mvvm/mvvm_test_support.h"

namespace {
using namespace mvvm_test;
using rt::MemberSave;

class StateJsonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model = NewModel("Shop");
    coins = AddMember<members::IntProperty>(*model, "coins", 7);
    // Too large for 32 bits, so a narrowing on the way out or back would show.
    total = AddMember<members::LongProperty>(*model, "total", std::int64_t{9000000000});
    // Widened to double, 0.1f is about 0.1000000015. The expected text is still 0.1, so a float
    // has to be written with its own precision.
    speed = AddMember<members::FloatProperty>(*model, "speed", 0.1f);
    time = AddMember<members::DoubleProperty>(*model, "time", 0.1);
    open = AddMember<members::BoolProperty>(*model, "open", true);
    levels = AddMember<members::IntCollectionProperty>(*model, "levels", std::vector<std::int32_t>{1, 2});
    AddEvent<rt::VoidEvent>(*model, "opened");
  }
  std::unique_ptr<rt::DataModel> model;
  members::IntProperty* coins;
  members::LongProperty* total;
  members::FloatProperty* speed;
  members::DoubleProperty* time;
  members::BoolProperty* open;
  members::IntCollectionProperty* levels;
  engine::LogCapture log;
};

TEST_F(StateJsonTest, WritesCompactOrIndentedArrays) {
  // Entries keep the order in which the members were added, and the event has none because it
  // carries no value.
  EXPECT_EQ(model->SerializeAsJSON(false),
            R"([{"data":7,"guid":"coins"},{"data":9000000000,"guid":"total"},{"data":0.1,"guid":"speed"},)"
            R"({"data":0.1,"guid":"time"},{"data":true,"guid":"open"},{"data":[1,2],"guid":"levels"}])");
  EXPECT_NE(model->SerializeAsJSON(true).find("\n  {"), std::string::npos);
}

TEST_F(StateJsonTest, ReadsEachNumberBackAsTheMembersExactType) {
  std::string json = model->SerializeAsJSON(false);
  auto fresh = model->Clone();
  // The clone already has the model's values, so they are cleared first; otherwise the comparison
  // would pass even if nothing were read.
  fresh->SetDefaultState();
  fresh->DeserializedAsJSON(json);
  EXPECT_EQ(fresh->GetState(), model->GetState());

  // Whole numbers are accepted for float and double members, so 3 is read as 3.0f.
  model->DeserializedAsJSON(R"([{"guid":"speed","data":3},{"guid":"total","data":-4},{"guid":"time","data":2}])");
  EXPECT_EQ(speed->Value(), 3.0f);
  EXPECT_EQ(total->Value(), -4);
  EXPECT_EQ(time->Value(), 2.0);
}

TEST_F(StateJsonTest, BadTextIsAnErrorAndNoMemberChanges) {
  struct Case {
    const char* label;
    const char* json;
    const char* message;
  };
  // The malformed text is 25 bytes long, so its error is at byte 26, just past the end. 3000000000
  // is above the int limit of 2147483647, and 1e300 is far beyond a float's range of about 3.4e38.
  // In the string case entry 0 is valid, yet open must stay true because entry 1 fails. A repeated
  // GUID is refused even though both of its values fit.
  const Case cases[] = {
      {"malformed", R"([{"guid":"coins","data":1)", "Data model Shop: cannot read its state JSON: syntax error at byte 26"},
      {"not an array", R"({"guid":"coins"})",
       "Data model Shop: cannot read its state JSON: expected an array of {\"guid\", \"data\"} objects"},
      {"entry without data", R"([{"guid":"coins"}])",
       "Data model Shop: cannot read its state JSON: entry 0 is not a {\"guid\": text, \"data\": value} object"},
      {"string for an int", R"([{"guid":"open","data":false},{"guid":"coins","data":"5"}])",
       "Data model Shop: cannot read its state JSON: entry 1 (member coins, guid coins) holds \"5\", which does not "
       "fit a IntProperty"},
      {"fraction for an int", R"([{"guid":"coins","data":1.5}])",
       "Data model Shop: cannot read its state JSON: entry 0 (member coins, guid coins) holds 1.5, which does not "
       "fit a IntProperty"},
      {"int out of range", R"([{"guid":"coins","data":3000000000}])",
       "Data model Shop: cannot read its state JSON: entry 0 (member coins, guid coins) holds 3000000000, which "
       "does not fit a IntProperty"},
      {"float out of range", R"([{"guid":"speed","data":1e300}])",
       "Data model Shop: cannot read its state JSON: entry 0 (member speed, guid speed) holds 1e+300, which does "
       "not fit a FloatProperty"},
      {"number in a bool", R"([{"guid":"open","data":1}])",
       "Data model Shop: cannot read its state JSON: entry 0 (member open, guid open) holds 1, which does not fit "
       "a BoolProperty"},
      {"list of strings for an int list", R"([{"guid":"levels","data":["1"]}])",
       "Data model Shop: cannot read its state JSON: entry 0 (member levels, guid levels) holds [\"1\"], which does "
       "not fit a IntCollectionProperty"},
      {"duplicate guid", R"([{"guid":"coins","data":1},{"guid":"coins","data":2}])",
       "An item with the same key has already been added. Key: coins"},
  };
  for (const Case& c : cases) {
    try {
      model->DeserializedAsJSON(c.json);
      ADD_FAILURE() << c.label;
    } catch (const engine::Exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.label;
    }
    // The cases share one model, so a value written by a failing read would show here and in the
    // cases after it.
    EXPECT_EQ(coins->Value(), 7) << c.label;
    EXPECT_TRUE(open->Value()) << c.label;
    EXPECT_EQ(levels->Value(), (std::vector<std::int32_t>{1, 2})) << c.label;
  }
}

TEST_F(StateJsonTest, UnknownGuidsAreSkippedWithAWarning) {
  // An unknown GUID is not an error like those above: its entry is passed over and the following
  // one is still applied.
  model->DeserializedAsJSON(R"([{"guid":"ghost","data":1},{"guid":"coins","data":8}])");
  EXPECT_EQ(coins->Value(), 8);
  EXPECT_EQ(log.Texts(engine::LogType::Warning),
            std::vector<std::string>{"Data model Shop: no member with guid ghost; its saved state is skipped"});
  EXPECT_EQ(speed->Value(), 0.0f);  // absent from the state: its default
}

}  // namespace
