/*
 * Checks identity fields, their text hash, and optional values, first as plain objects and then
 * loaded from JSON content. An identity is either a generated GUID or a user-defined text, chosen
 * by a flag, and the value, string conversion and hash code follow that choice. The seeding test
 * sets the engine's random state and then resets the statics, so its steps depend on their order.
 * The content tests register a small asset type with these fields and load it through the asset
 * store, covering both accepted forms and exact error messages.
 */
#include "core/common/guid_field.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/common/optional.h"
#include "engine/asset_store.h"
#include "engine/random.h"
#include "engine/statics.h"
#include "engine/type_registration.h"
#include "tests/testing/alloc_counter.h"
#include "tests/testing/driver_fixture.h"

namespace {
using corvane::Common::Runtime::GUIDField;
using corvane::Common::Runtime::Optional;

// Expected values computed independently from the UTF-16 form of each text.
TEST(StringToHash, MatchesTheTextHashOfTheUtf16CodeUnits) {
  struct Case {
    // Failures print this label because some of the texts are empty or not printable.
    const char* label;
    std::string text;
    std::int32_t hash;
  };
  // The explicit length of 4 keeps the zero byte inside the string, where a plain literal would
  // end at it. The lone bad byte and the truncated sequence share one hash because each is read as
  // a single U+FFFD.
  const Case cases[] = {
      {"empty", "", 371857150},
      {"abc", "abc", 1099313834},
      {"no id", "NO_ID", 1635851487},
      {"one unit", "X", 372029430},
      {"two units", "ab", 1093630535},
      {"two-byte UTF-8 is one unit", "\xC3\xA9", 372029253},
      {"three-byte UTF-8 is one unit", "\xE2\x82\xACuro", 2146632118},
      {"four-byte UTF-8 is a surrogate pair", "\xF0\x9F\x98\x80", 1126268081},
      {"stops at the first zero unit", std::string("a\0bc", 4), 372029373},
      {"malformed byte hashes as U+FFFD", "\xFF", 372001873},
      {"truncated sequence hashes as U+FFFD", "\xE2\x82", 372001873},
      {"GUID text", "0d29622e-1bb8-0104-c927-42f92fb76ef5", -991988945},
  };
  for (const Case& c : cases) EXPECT_EQ(GUIDField::StringToHash(c.text), c.hash) << c.label;
}

TEST(StringToHash, HashingAGuidTextAllocatesNothing) {
  std::string guid = GUIDField::NewGUID();
  // Counting starts after the GUID is made, since building that string may allocate.
  testing_support::AllocationCounter counter;
  // Writing to a volatile keeps the result in use, so the compiler cannot discard it.
  volatile std::int32_t h = GUIDField::StringToHash(guid);
  (void)h;
  EXPECT_EQ(counter.Count(), 0u);
}

TEST(GUIDField, DefaultGivesFreshLowerCaseGuidsWithoutUserId) {
  GUIDField a = GUIDField::Default(), b = GUIDField::Default();
  EXPECT_NE(a.Guid(), b.Guid());
  // The 4 that opens the third group and the 8, 9, a or b that opens the fourth are the version
  // and variant marks of a random GUID.
  EXPECT_TRUE(std::regex_match(a.Guid(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << a.Guid();
  EXPECT_EQ(a.UserDefinedId(), "NO_ID");
  EXPECT_FALSE(a.UsingUserDefinedId());
  EXPECT_EQ(a.Value(), a.Guid());
  EXPECT_EQ(a.GetHashCode(), GUIDField::StringToHash(a.Guid()));
}

// A seeded run makes the same identities in the same order without shifting the game's random
// numbers; after a reset (a new run) identities come from entropy again and do not repeat.
TEST(GUIDField, SeededGuidsRepeatAndLeaveTheGamesNumbersAlone) {
  auto seeded = [](std::uint32_t seed, int guids) {
    engine::Random::InitState(seed);
    std::vector<std::string> out;
    for (int i = 0; i < guids; ++i) out.push_back(GUIDField::NewGUID());
    // The last entry is the game's next random number, taken after the GUIDs so that any draw they
    // made from the same generator would change it.
    out.push_back(std::to_string(engine::Random::NextUInt()));
    return out;
  };
  const auto first = seeded(7, 3);
  EXPECT_EQ(seeded(7, 3), first);
  EXPECT_NE(seeded(8, 3)[0], first[0]);
  // No GUIDs are made this time, yet the number must equal the one drawn after three.
  EXPECT_EQ(seeded(7, 0).back(), first.back()) << "making GUIDs moved the game's generator";

  // The reset ends the seeded sequence. Resetting again before the second GUID shows that a reset
  // does not simply restart one common sequence.
  engine::Statics::ResetAll();
  std::string afterReset = GUIDField::NewGUID();
  engine::Statics::ResetAll();
  EXPECT_NE(GUIDField::NewGUID(), afterReset);
  EXPECT_NE(afterReset, first[0]);
}

TEST(GUIDField, UserDefinedIdBecomesTheIdentity) {
  GUIDField f = GUIDField::Default();
  // Setting the text also switches the field over to it; no separate flag is set here.
  f.SetUserDefinedID("X");
  EXPECT_EQ(f.Value(), "X");
  EXPECT_EQ(static_cast<const std::string&>(f), "X");
  // The same number as the hash of \"X\" in the table above, so the hash code follows the active
  // identity and not the GUID.
  EXPECT_EQ(f.GetHashCode(), 372029430);
}

TEST(GUIDField, ValidateFillsEmptyTextsAndKeepsTheFlag) {
  // Validate repairs the texts but does not touch the flag, so with the flag set NO_ID becomes the
  // active identity.
  for (bool using_ : {false, true}) {
    GUIDField f("", "", using_);
    f.Validate();
    EXPECT_EQ(f.UserDefinedId(), "NO_ID");
    // 32 hex digits and 4 hyphens.
    EXPECT_EQ(f.Guid().size(), 36u);
    EXPECT_EQ(f.UsingUserDefinedId(), using_);
  }
  // Texts that are not empty stay as they are, even \"g\", which does not have the form of a GUID.
  GUIDField kept("g", "u", false);
  kept.Validate();
  EXPECT_EQ(kept, GUIDField("g", "u", false));
}

TEST(Optional, ConvertsToItsValueEvenWhenDisabled) {
  Optional<int> fresh;
  // The conversion to bool reports the enabled flag and not the value, so an Optional<int> has to
  // be cast to const int& to reach its number.
  EXPECT_FALSE(static_cast<bool>(fresh));
  EXPECT_EQ(static_cast<const int&>(fresh), 0);
  Optional<int> set(7);
  EXPECT_TRUE(static_cast<bool>(set));
  set.enabled = false;
  EXPECT_EQ(static_cast<const int&>(set), 7);
  int calls = 0;
  // Must not run while disabled. The call after enabling adds the value 7, so a wrong run here
  // would make the total 8.
  set.IfEnabled([&](int) { ++calls; });
  set.enabled = true;
  set.IfEnabled([&](int v) { calls += v; });
  EXPECT_EQ(calls, 7);
}

class Identified : public engine::Asset {
 public:
  GUIDField id;
  Optional<float> speed;
  Optional<std::string> label;
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    // These names are the JSON keys used under \"fields\" in the texts below.
    f.Add("id", &Identified::id).Add("speed", &Identified::speed).Add("label", &Identified::label);
  }
};
ENGINE_REGISTER_TYPE(Identified, "TestIdentified");

class CommonContentTest : public testing_support::DriverTest {};

TEST_F(CommonContentTest, GuidFieldsAndOptionalsLoadFromContent) {
  // An identity may be a bare GUID text or an object with any of its keys left out. Missing parts
  // fall back to defaults, so \"plain\" gets a disabled speed, and a label with a value but no
  // \"enabled\" keeps the value while staying disabled.
  engine::AssetStore::LoadTexts({{"ids.json", R"({"assets": [
    {"id": "plain", "type": "TestIdentified", "fields": {"id": "9029d2dc-359f-fcb4-d89b-af599560acdf"}},
    {"id": "named", "type": "TestIdentified", "fields": {
      "id": {"guid": "0d29622e-1bb8-0104-c927-42f92fb76ef5", "userDefinedId": "Coins", "usingUserDefinedId": true},
      "speed": {"enabled": true, "value": 2.5}, "label": {"value": "off"}}},
    {"id": "filled", "type": "TestIdentified", "fields": {"id": {"userDefinedId": ""}}}
  ]})"}});
  auto* plain = engine::AssetStore::Get<Identified>("plain");
  EXPECT_EQ(plain->id.Value(), "9029d2dc-359f-fcb4-d89b-af599560acdf");
  EXPECT_EQ(plain->id.UserDefinedId(), "NO_ID");
  EXPECT_FALSE(plain->speed.enabled);

  auto* named = engine::AssetStore::Get<Identified>("named");
  EXPECT_EQ(named->id.Value(), "Coins");
  EXPECT_TRUE(named->speed.enabled);
  EXPECT_FLOAT_EQ(named->speed.value, 2.5f);
  EXPECT_FALSE(named->label.enabled);
  EXPECT_EQ(named->label.value, "off");

  auto* filled = engine::AssetStore::Get<Identified>("filled");
  // An empty user id is filled in when the flag is not set, and the missing GUID is generated.
  EXPECT_EQ(filled->id.UserDefinedId(), "NO_ID");
  EXPECT_EQ(filled->id.Guid().size(), 36u);
}

TEST_F(CommonContentTest, BrokenGuidFieldsNameThePlace) {
  struct Case {
    const char* fields;
    const char* message;
  };
  // A set flag with an empty user id is refused on loading, although Validate alone would fill the
  // text. Each message leads to the innermost wrong value, with the asset given by its index in
  // the list.
  const Case cases[] = {
      {R"({"id": 5})",
       "bad.json: at /assets/0/fields/id: expected a GUID text or an object {\"guid\", \"userDefinedId\", "
       "\"usingUserDefinedId\"}"},
      {R"({"id": {"usingUserDefinedId": true, "userDefinedId": ""}})",
       "bad.json: at /assets/0/fields/id: usingUserDefinedId is set but userDefinedId is empty"},
      {R"({"id": {"guid": 1}})", "bad.json: at /assets/0/fields/id/guid: expected a string"},
      {R"({"speed": {"enabled": 1}})", "bad.json: at /assets/0/fields/speed/enabled: expected true or false"},
  };
  for (const Case& c : cases) {
    // The suffix closes the asset, the list and the root object around the pasted fields, so the
    // only error is in the fields themselves.
    std::string text = std::string(R"({"assets": [{"id": "x", "type": "TestIdentified", "fields": )") + c.fields + "}]}";
    try {
      engine::AssetStore::LoadTexts({{"bad.json", text}});
      ADD_FAILURE() << "loaded " << c.fields;
    } catch (const engine::ContentException& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // A failed load must leave no partly built asset behind, and so the next row can use the id
    // \"x\" again.
    EXPECT_EQ(engine::AssetStore::Find("x"), nullptr);
  }
}

}  // namespace
