/*
 * Checks how TextApplicator fills the wildcards of an authored text with the values of bound
 * members. The fixture makes a model definition and a binder on "hud" that clones it; Label puts a
 * text and its applicator under that object, and the first Step binds them to the clone. After
 * that the tests write through Bound, because a write to the definition's own members does not
 * reach the label. Entries marked smooth need further Steps before the text shows the new value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/text.h"
#include "mvvm/applicators/text_applicator.h"
#include "mvvm/data_model_binder.h"
#include "mvvm/mvvm_extensions.h"
#include "tests/mvvm/mvvm_test_support.h"
#include "tests/testing/driver_fixture.h"

namespace {
using namespace mvvm_test;
using corvane::MVVM::Runtime::Applicators::TextApplicator;
using engine::GameObject;

class TextApplicatorTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    definition = NewModel("Wallet");
    coins = AddMember<members::IntProperty>(*definition, "coins", 1500);
    name = AddMember<members::StringProperty>(*definition, "name", std::string("Ann"));
    price = AddMember<members::FloatProperty>(*definition, "price", 2.5f);
    hud = GameObject::Create("hud");
    binder = hud->AddComponent<rt::DataModelBinder>();
    binder->SetModelDefinition(definition.get());
    binder->SetCloneDefinition(true);
  }

  // The entry points at the definition's member; binding later redirects it to the clone's member
  // with the same GUID.
  static TextApplicator::Entry Entry(rt::DataModelMember* member, std::string wildcard, bool smooth = false, int digits = 0) {
    TextApplicator::Entry e;
    e.property.SetReference(member);
    e.wildcard = std::move(wildcard);
    e.smooth = smooth;
    e.maxDigitsAfterPoint = digits;
    return e;
  }

  TextApplicator* Label(std::string authored, std::vector<TextApplicator::Entry> entries, rt::DataModelApplicator::LerpSettings settings = {},
                        bool big = false) {
    // The parent matters: the binder on "hud" finds the label because it lies in its subtree. The
    // text field then refers to the label made last.
    GameObject* go = GameObject::Create("label", hud);
    text = go->AddComponent<engine::ui::Text>();
    // The authored text must be there before Setup, which looks for the wildcards in it; a missing
    // one is already logged by the time Label returns.
    text->SetText(std::move(authored));
    auto* applicator = go->AddComponent<TextApplicator>();
    applicator->Setup(text, std::move(entries), settings, big);
    return applicator;
  }

  // The bound clone's member with the given GUID.
  template <class M>
  M* Bound(const char* guid) {
    // Call this only after a Step, since the binder has no clone to search before it starts. The
    // result is null if the member is not an M.
    rt::DataModelMember* m = nullptr;
    EXPECT_TRUE(rt::MVVMExtensions::TryGetMember(*binder->CurrentModel(), guid, m));
    return dynamic_cast<M*>(m);
  }

  static rt::DataModelApplicator::LerpSettings Smooth(bool ignoreTimescale = true) {
    rt::DataModelApplicator::LerpSettings s;
    s.smoothTime = 0.5f;
    s.ignoreTimescale = ignoreTimescale;
    return s;
  }

  std::unique_ptr<rt::DataModel> definition;
  members::IntProperty* coins = nullptr;
  members::StringProperty* name = nullptr;
  members::FloatProperty* price = nullptr;
  GameObject* hud = nullptr;
  rt::DataModelBinder* binder = nullptr;
  engine::ui::Text* text = nullptr;
};

TEST_F(TextApplicatorTest, ShowsTheBoundValueAndFollowsWrites) {
  TextApplicator* label = Label("Coins: {c}", {Entry(coins, "{c}")});
  Step();  // the binder starts and binds the clone
  EXPECT_EQ(label->Text(), "Coins: 1500");

  auto* bound = Bound<members::IntProperty>("coins");
  // A different object with the same GUID; if the two were one, the later write to the definition
  // would change the label.
  ASSERT_NE(bound, coins);
  bound->SetValue(2000);
  Step();
  EXPECT_EQ(text->GetText(), "Coins: 2000");
  coins->SetValue(7);
  Step();
  EXPECT_EQ(text->GetText(), "Coins: 2000") << "the definition is not the bound model";
}

TEST_F(TextApplicatorTest, SmoothWritesAnimateInRealTime) {
  Label("{c}", {Entry(coins, "{c}", true)}, Smooth());
  Steps(40);  // the first values animate from 0 too
  EXPECT_EQ(text->GetText(), "1500");

  engine::Time::SetTimeScale(0);
  Bound<members::IntProperty>("coins")->SetValue(2500);
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) {
    Step(0.1f);
    shown.push_back(text->GetText());
  }
  // The change of 1000 is spread over 0.5 s, so each 0.1 s step adds 200. A time scale of 0 does
  // not hold it up, because these settings ignore the scale.
  EXPECT_EQ(shown, (std::vector<std::string>{"1700", "1900", "2100", "2300", "2500"}));
}

TEST_F(TextApplicatorTest, ScaledTimeStopsWithTheTimeScale) {
  Label("{c}", {Entry(coins, "{c}", true)}, Smooth(false));
  Steps(40);
  engine::Time::SetTimeScale(0);
  Bound<members::IntProperty>("coins")->SetValue(2500);
  // Ten steps pass a full second of real time but no game time, so the number does not move. At
  // scale 2 below, three steps are enough to pass the smooth time of 0.5 s.
  Steps(10, 0.1f);
  EXPECT_EQ(text->GetText(), "1500");
  engine::Time::SetTimeScale(2);
  Steps(3, 0.1f);  // 0.6 s of game time
  EXPECT_EQ(text->GetText(), "2500");
}

TEST_F(TextApplicatorTest, EntriesFillTheirOwnWildcardsWhateverTheTextOrder) {
  // The entries are listed in the reverse of the text's order, so a match by position would fail.
  // The limit of two digits is a maximum: 2.5 is not padded to 2.50.
  Label("{name} has {c} coins at {p}", {Entry(price, "{p}", false, 2), Entry(coins, "{c}"), Entry(name, "{name}")});
  Step();
  EXPECT_EQ(text->GetText(), "Ann has 1500 coins at 2.5");
  Bound<members::StringProperty>("name")->SetValue("Bob");
  // No Step is needed, as an entry that is not smooth is written during the member's change; the
  // other two keep their values.
  EXPECT_EQ(text->GetText(), "Bob has 1500 coins at 2.5");
}

TEST_F(TextApplicatorTest, EmptyWildcardReplacesTheWholeAuthoredText) {
  Label("000", {Entry(coins, "")});
  Step();
  EXPECT_EQ(text->GetText(), "1500");
}

TEST_F(TextApplicatorTest, AnOffsetShiftsNumbersOnly) {
  TextApplicator::Entry level = Entry(coins, "{n}");
  level.offset = 1;
  TextApplicator::Entry who = Entry(name, "{who}");
  // The same offset on a string entry has no effect: "Ann" is shown as it is, while 1500 becomes
  // 1501.
  who.offset = 1;
  Label("{who}: level {n}", {level, who});
  Step();
  EXPECT_EQ(text->GetText(), "Ann: level 1501");
  Bound<members::IntProperty>("coins")->SetValue(0);
  EXPECT_EQ(text->GetText(), "Ann: level 1");
}

TEST_F(TextApplicatorTest, BigNumbersAndTheDuplicateText) {
  // Written to the definition before the first Step, so the clone starts with this value.
  coins->SetValueWithoutNotify(1234567);
  TextApplicator* label = Label("x{c}", {Entry(coins, "{c}")}, {}, true);
  auto* copy = GameObject::Create("copy")->AddComponent<engine::ui::Text>();
  label->SetTextDuplicate(copy);
  Step();
  // 1234567 / 1000 = 1234.567, rounded to 1,235 and marked K. The authored "x" around the wildcard
  // stays.
  EXPECT_EQ(text->GetText(), "x1,235K");
  EXPECT_EQ(copy->GetText(), "x1,235K");
  label->SetFormatter(std::make_shared<corvane::MVVM::Runtime::Applicators::NumbersFormatter>());
  // Announces the member again without changing its value, so the text is made anew with the plain
  // formatter.
  Bound<members::IntProperty>("coins")->InvokeUpdate();
  EXPECT_EQ(text->GetText(), "x1234567");
}

TEST_F(TextApplicatorTest, AMissingWildcardLeavesTheAuthoredText) {
  TextApplicator* label = Label("Coins: {c}", {Entry(coins, "{x}")});
  // The error is logged and does not leave Label as an exception. No dynamic text exists
  // afterwards, so later writes have nothing to fill.
  ASSERT_EQ(log.Texts(engine::LogType::Exception), (std::vector<std::string>{"Wildcart {x} not defined"}));
  EXPECT_EQ(label->GetDynamicText(), nullptr);
  Step();
  Bound<members::IntProperty>("coins")->SetValue(3);
  EXPECT_EQ(text->GetText(), "Coins: {c}");
}

TEST_F(TextApplicatorTest, ADisabledApplicatorCatchesUpWhenEnabled) {
  TextApplicator* label = Label("{c}", {Entry(coins, "{c}")});
  Step();
  label->SetEnabled(false);
  auto* bound = Bound<members::IntProperty>("coins");
  bound->SetValue(10);
  EXPECT_EQ(text->GetText(), "1500");
  EXPECT_EQ(bound->ValueChanged().Count(), 0u);
  // Enabling reads the member's current value, so the write missed while disabled shows without a
  // Step.
  label->SetEnabled(true);
  EXPECT_EQ(text->GetText(), "10");
  bound->SetValue(11);
  EXPECT_EQ(text->GetText(), "11");
  EXPECT_EQ(bound->VoidValueChanged().Count(), 1u) << "one subscription after enable and bind";
}

TEST_F(TextApplicatorTest, SetValueWritesABlockAtOnce) {
  TextApplicator* label = Label("{c}", {Entry(coins, "{c}", true)}, Smooth());
  Step();
  // The entry is smooth, yet a direct SetValue skips the animation and shows 99 without a further
  // Step.
  label->SetValue(rt::Boxed(99));
  EXPECT_EQ(text->GetText(), "99");
}

}  // namespace
