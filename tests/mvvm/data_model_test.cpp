/*
 * Exercises a data model as an ordered set of members: lookup by GUID or hash, saving and
 * restoring state, cloning, and moving references over to a clone. Tests build their own model
 * through NewModel, AddMember and AddEvent, drive it, then compare values, logged errors or
 * exception texts. The raw pointers returned while adding members stay usable only as long as the
 * model that owns them. Watch records property notifications as text lines, so their order and
 * number are compared together. State passes between models as a list of MemberSave entries keyed
 * by GUID.
 */
#include "mvvm/data_model.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "mvvm/handles/event.h"
#include "mvvm/handles/property.h"
#include "mvvm/mvvm_extensions.h"
#include "mvvm/value_provider.h"
#include "tests/mvvm/mvvm_test_support.h"

namespace {
using namespace mvvm_test;
using rt::DataModel;
using rt::MemberSave;

// GoogleTest constructs a new fixture for each test, so the capture belongs to one test alone.
// Expectations compare the whole list of captured errors, so an unrelated error logged during a
// test makes it fail too.
class DataModelTest : public ::testing::Test {
 protected:
  engine::LogCapture log;
};

TEST_F(DataModelTest, LookupByHashFindsTheFirstOfCollidingMembersAndReportsBoth) {
  // "bxCy" and "cxby" hash alike (23081336).
  auto model = NewModel("Wallet");
  auto* first = AddMember<members::IntProperty>(*model, "bxCy", 1);
  auto* second = AddMember<members::IntProperty>(*model, "cxby", 2);
  auto* other = AddMember<members::IntProperty>(*model, "coins", 3);

  rt::DataModelMember* found = nullptr;
  // Lookup goes by hash alone: asking for "cxby" succeeds but yields the member whose GUID is
  // "bxCy", because that one was added first. A caller that needs the exact GUID has to compare it
  // afterwards.
  EXPECT_TRUE(rt::MVVMExtensions::TryGetMember(*model, "cxby", found));
  EXPECT_EQ(found, first);
  EXPECT_TRUE(rt::MVVMExtensions::TryGetMember(*model, "bxCy", found));
  EXPECT_EQ(found, first);
  EXPECT_TRUE(rt::MVVMExtensions::TryGetMember(*model, other->GUIDHash(), found));
  EXPECT_EQ(found, other);
  EXPECT_FALSE(rt::MVVMExtensions::TryGetMember(*model, "missing", found));
  // A failed lookup also resets the output: found pointed at other before this call and is null
  // after it.
  EXPECT_EQ(found, nullptr);

  auto& cache = model->MembersCache();
  EXPECT_TRUE(cache.HasHashCollision(first));
  EXPECT_TRUE(cache.HasHashCollision(second));
  EXPECT_FALSE(cache.HasHashCollision(other));
  // One colliding pair gives 2, so the members involved are counted, not the pairs.
  EXPECT_EQ(cache.HashCollisionsCount(), 2);
  // One error covers the pair, and it names the GUID of the member that came second, the one a
  // lookup can no longer reach.
  EXPECT_EQ(log.Texts(engine::LogType::Error),
            std::vector<std::string>{"Multiple members with HASH 23081336 (GUID: cxby )in model Wallet"});

  // Built once: later lookups do not rebuild (or log) again.
  EXPECT_TRUE(rt::MVVMExtensions::TryGetMember(*model, "coins", found));
  // Counts lines of every log type, so a rebuild that logged at any level would show up here.
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(DataModelTest, StateHoldsOnlySaveableMembersInMemberOrder) {
  auto model = NewModel("M");
  AddEvent<rt::VoidEvent>(*model, "e");
  AddMember<members::SpriteProperty>(*model, "sprite", engine::Ref<engine::Sprite>());
  AddMember<members::IntProperty>(*model, "coins", 12);
  // The last argument turns the save flag off; the members above leave it at its default.
  AddMember<members::IntProperty>(*model, "unsaved", 5, false);
  AddMember<members::StringCollectionProperty>(*model, "names", std::vector<std::string>{"a", "b"});
  // Five members give two entries. The event carries no state, a sprite is not a saveable type and
  // "unsaved" has its flag off. Comparing vectors makes the order count as well, and the boxed
  // number must be a 32-bit integer.
  EXPECT_EQ(model->GetState(), (std::vector<MemberSave>{{"coins", std::int32_t{12}},
                                                        {"names", std::vector<std::string>{"a", "b"}}}));
}

TEST_F(DataModelTest, DuplicateGuidsKeepTheFirstState) {
  auto model = NewModel("M");
  AddMember<members::IntProperty>(*model, "g", 1);
  // The name differs from the GUID so that the message below shows which of the two it prints in
  // which place.
  AddMember<members::IntProperty>(*model, "g", 2)->SetName("second");
  // The value 1 belongs to the first member. The second one, holding 2, is left out of the state
  // and reported instead of making GetState fail.
  EXPECT_EQ(model->GetState(), (std::vector<MemberSave>{{"g", std::int32_t{1}}}));
  EXPECT_EQ(log.Texts(engine::LogType::Error),
            std::vector<std::string>{"Duplicate guid for member second with guid g. Its state won't be serialized"});
}

TEST_F(DataModelTest, SetStateAppliesEntriesAndDefaultsAndNotifiesOnlyChanges) {
  auto model = NewModel("M");
  auto* coins = AddMember<members::IntProperty>(*model, "coins", 3);
  auto* level = AddMember<members::IntProperty>(*model, "level", 1);
  // The default equals the current value, so putting the member back to its default must count as
  // no change.
  level->SetDefaultValue(1);
  auto* names = AddMember<members::StringCollectionProperty>(*model, "names", std::vector<std::string>{"x"});
  auto* unsaved = AddMember<members::IntProperty>(*model, "unsaved", 7, false);
  EventLog coinsLog, levelLog;
  Watch(*coins, coinsLog);
  Watch(*level, levelLog);

  // Entries are matched by GUID. "coins" goes from 3 to 40; "nobody" matches no member and is
  // skipped; "unsaved" keeps 7 although an entry offers 0, because its flag is off. "level" and
  // "names" have no entry and fall back to their defaults, so a partial state still resets the
  // other saveable members.
  model->SetState({{"coins", std::int32_t{40}}, {"nobody", std::string("ignored")}, {"unsaved", std::int32_t{0}}});
  EXPECT_EQ(coins->Value(), 40);
  EXPECT_EQ(level->Value(), 1);
  EXPECT_TRUE(names->Value().empty());  // its default
  EXPECT_EQ(unsaved->Value(), 7);
  EXPECT_EQ(coinsLog.lines, (std::vector<std::string>{"Void", "Changed(3->40)"}));
  EXPECT_TRUE(levelLog.lines.empty());

  // No default was set for coins, so it drops from 40 to 0. Level is already at its default of 1
  // and stays silent.
  model->SetDefaultState();
  EXPECT_EQ(coins->Value(), 0);
  EXPECT_TRUE(levelLog.lines.empty());
}

// State is applied as a whole or not at all: a bad entry throws before any member has been
// written.
TEST_F(DataModelTest, BadStateChangesNoMember) {
  auto model = NewModel("M");
  auto* a = AddMember<members::IntProperty>(*model, "a", 1);
  auto* b = AddMember<members::FloatProperty>(*model, "b", 2.0f);
  struct Case {
    const char* label;
    std::vector<MemberSave> state;
    const char* message;
  };
  // The second case puts a valid entry ahead of the bad one; writing entries as they are read
  // would leave a at 5. The third shows that types must match exactly: 2.5 is a double and is not
  // narrowed for a float member.
  const Case cases[] = {
      {"duplicate GUID", {{"a", std::int32_t{5}}, {"a", std::int32_t{6}}},
       "An item with the same key has already been added. Key: a"},
      {"wrong type after a good entry", {{"a", std::int32_t{5}}, {"b", std::string("x")}},
       "State of member b with guid b in model M is not of the member's value type float"},
      {"double for a float member", {{"b", 2.5}}, "State of member b with guid b in model M is not of the member's value type float"},
  };
  for (const Case& c : cases) {
    try {
      model->SetState(c.state);
      // Reached only when SetState returns normally, so a missing exception is reported with the
      // label of its case.
      ADD_FAILURE() << c.label;
    } catch (const engine::Exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.label;
    }
    // The cases share one model, so these checks also guarantee that the next case starts from 1
    // and 2.0.
    EXPECT_EQ(a->Value(), 1) << c.label;
    EXPECT_EQ(b->Value(), 2.0f) << c.label;
  }
}

TEST_F(DataModelTest, ClonesCopyValuesAndPointTheirMembersAtTheClone) {
  auto model = NewModel("Upgrades");
  auto* level = AddMember<members::IntProperty>(*model, "level", 4);
  AddEvent<rt::VoidEvent>(*model, "bought");
  int sourceEvents = 0;
  level->VoidValueChanged() += [&] { ++sourceEvents; };

  std::unique_ptr<DataModel> clone = model->Clone();
  // Cloned from the clone, not from the source, to give a chain of three models for the ancestry
  // checks below.
  std::unique_ptr<DataModel> cloneOfClone = clone->Clone();
  ASSERT_EQ(clone->Members().size(), 2u);
  // Cloning keeps member order, so index 0 is the counterpart of level. The cast also proves that
  // the concrete class survived.
  auto* copy = dynamic_cast<members::IntProperty*>(clone->Members()[0].Get());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, level);
  EXPECT_EQ(copy->GUID(), "level");
  EXPECT_EQ(copy->Value(), 4);
  EXPECT_TRUE(copy->SaveState());
  // Members point back at the model that holds them; a copy still pointing at the source would tie
  // the clone to the wrong model.
  EXPECT_EQ(copy->Model(), clone.get());
  EXPECT_EQ(clone->Members()[1]->Model(), clone.get());
  // The GUID is copied too, so it cannot tell a clone from its source.
  EXPECT_EQ(clone->GUID(), model->GUID());

  copy->SetValue(9);
  EXPECT_EQ(level->Value(), 4);
  EXPECT_EQ(sourceEvents, 0);  // subscribers stay with the source

  auto unrelated = NewModel("Other");
  // A model counts as cloned from itself, while Cloned is true only for real copies. Use Cloned to
  // ask whether a model is an original.
  EXPECT_TRUE(model->ClonedFrom(model.get()));
  EXPECT_FALSE(model->Cloned());
  EXPECT_TRUE(clone->Cloned());
  // Ancestry reaches back through the whole chain: the model itself, its parent and its
  // grandparent.
  for (DataModel* m : {model.get(), clone.get(), cloneOfClone.get()}) EXPECT_TRUE(cloneOfClone->ClonedFrom(m));
  EXPECT_FALSE(cloneOfClone->ClonedFrom(unrelated.get()));

  members::IntProperty* counterpart = nullptr;
  EXPECT_TRUE(rt::MVVMExtensions::TryGetClone(level, *clone, counterpart));
  EXPECT_EQ(counterpart, copy);
  rt::VoidEvent* wrongKind = nullptr;
  // The counterpart exists, but it is an integer property and not a VoidEvent, so the type of the
  // output variable decides the result.
  EXPECT_FALSE(rt::MVVMExtensions::TryGetClone(level, *clone, wrongKind));
}

TEST_F(DataModelTest, StateSavedFromOneCloneRestoresIntoAFreshOne) {
  auto model = NewModel("Shop");
  AddMember<members::IntProperty>(*model, "coins", 0);
  AddMember<members::LongProperty>(*model, "total", std::int64_t{0});
  AddMember<members::FloatProperty>(*model, "speed", 1.0f);
  AddMember<members::DoubleProperty>(*model, "time", 0.0);
  AddMember<members::BoolProperty>(*model, "open", false);
  AddMember<members::StringProperty>(*model, "name", std::string());
  AddMember<members::IntCollectionProperty>(*model, "levels", std::vector<std::int32_t>{});
  AddMember<members::BoolCollectionProperty>(*model, "flags", std::vector<bool>{});
  AddMember<members::StringCollectionProperty>(*model, "names", std::vector<std::string>{});
  AddEvent<rt::VoidEvent>(*model, "opened");
  AddMember<members::SpriteProperty>(*model, "icon", engine::Ref<engine::Sprite>());

  // Values are written to a clone so that the source keeps its initial ones; otherwise the fresh
  // clone would already hold them and the restore would prove nothing.
  auto played = model->Clone();
  // Writes go through the untyped SetState, so the boxed type must be the member's own, hence
  // 2.75f and the explicit integer widths. ASSERT_TRUE returns from the lambda only; the test body
  // carries on.
  auto set = [&](const char* guid, rt::Boxed value) {
    rt::DataModelMember* m = nullptr;
    ASSERT_TRUE(rt::MVVMExtensions::TryGetMember(*played, guid, m));
    m->SetState(value);
  };
  set("coins", std::int32_t{250});
  set("total", std::int64_t{1} << 40);
  set("speed", 2.75f);
  set("time", 1234.5);
  set("open", true);
  set("name", std::string("Corner shop"));
  set("levels", std::vector<std::int32_t>{1, 2, 3});
  set("flags", std::vector<bool>{true, false});
  set("names", std::vector<std::string>{"a", ""});
  std::vector<MemberSave> saved = played->GetState();
  for (const MemberSave& s : saved) EXPECT_NE(s.guid, "opened");
  for (const MemberSave& s : saved) EXPECT_NE(s.guid, "icon");

  auto fresh = model->Clone();
  fresh->SetState(saved);
  // Compares GUIDs, boxed types, values and order in one step.
  EXPECT_EQ(fresh->GetState(), saved);
  // Eleven members minus the event and the sprite leave nine, which catches a member dropped from
  // both states alike.
  EXPECT_EQ(saved.size(), 9u);
}

TEST_F(DataModelTest, BindPointsReferencesAtTheModelsMembers) {
  auto model = NewModel("Wallet");
  auto* coins = AddMember<members::IntProperty>(*model, "coins", 1);
  auto clone = model->Clone();

  rt::Property<std::int32_t> handle(coins);
  rt::ValueProvider<float> inlineValue(2.0f);
  // Braces matter: with parentheses this line would declare a function taking a parameter named
  // coins.
  rt::ValueProvider<std::int32_t> bound{rt::Property<std::int32_t>(coins)};
  std::vector<rt::MemberReference> refs{rt::MVVMExtensions::GetReference(handle),
                                        rt::MVVMExtensions::GetReference(inlineValue),
                                        rt::MVVMExtensions::GetReference(bound)};
  // Bind changes the handles themselves through the references, so the handles must outlive refs.
  // Targets are found by GUID: handle pointed at coins in the source and now points at the clone's
  // member "coins". The provider with an inline value has no member and passes through unchanged.
  clone->Bind(refs);
  EXPECT_EQ(handle.Reference(), clone->Members()[0].Get());
  EXPECT_EQ(bound.GetProperty().Reference(), clone->Members()[0].Get());
  EXPECT_EQ(inlineValue.Value(), 2.0f);

  auto other = NewModel("Other");
  AddMember<members::IntProperty>(*other, "coins-2", 0);
  rt::Property<std::int32_t> empty;
  rt::Property<std::int32_t> foreign(other->Members()[0].Get());
  struct Case {
    const char* label;
    rt::MemberReference ref;
    const char* message;
  };
  // A default-constructed reference and a reference to an empty handle fail with different
  // messages. The foreign member fails because "coins-2" is a GUID that Wallet does not have.
  Case cases[] = {
      {"absent", rt::MemberReference(), "Member refernece can't be null"},
      {"empty handle", rt::MVVMExtensions::GetReference(empty), "Member reference can't be null"},
      {"member of another model", rt::MVVMExtensions::GetReference(foreign),
       "Member with guid coins-2 not presented in Wallet"},
      {"invalid", rt::MemberReference(rt::InvalidReference()), "Invalid data model member reference exception"},
  };
  for (Case& c : cases) {
    std::vector<rt::MemberReference> one{c.ref};
    try {
      model->Bind(one);
      ADD_FAILURE() << c.label;
    } catch (const engine::Exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.label;
    }
  }
}

TEST_F(DataModelTest, ModelAndMemberAndHandleChainRoundTripsThroughCloneAndBind) {
  auto model = NewModel("Wallet");
  auto* coins = AddMember<members::IntProperty>(*model, "coins", 1);
  rt::Property<std::int32_t> handle(coins);
  std::vector<rt::MemberReference> refs{rt::MVVMExtensions::GetReference(handle)};
  auto clone = model->CloneAndBind(refs);
  // The handle was built on the source member but now writes to the clone, so coins keeps its 1.
  handle.SetValue(5);
  EXPECT_EQ(coins->Value(), 1);
  EXPECT_EQ(rt::MVVMExtensions::GetMember(handle)->Model(), clone.get());
  // The two models hold different member objects; the test passes because GUIDs are compared. An
  // empty list is contained in any model.
  EXPECT_TRUE(clone->ContainsMembersWithGUIDs(model->Members()));
  EXPECT_TRUE(clone->ContainsMembersWithGUIDs(std::vector<rt::DataModelMember*>{}));
}

TEST_F(DataModelTest, GenerationHashFollowsGuidsAndNames) {
  auto a = NewModel("A");
  AddMember<members::IntProperty>(*a, "g1", 0);
  auto b = NewModel("B");
  AddMember<members::IntProperty>(*b, "g1", 0);
  // The models are named A and B yet hash alike, so the model's name does not enter the hash.
  EXPECT_EQ(rt::MVVMHashUtility::ScriptGenerationSensitiveHash(*a), rt::MVVMHashUtility::ScriptGenerationSensitiveHash(*b));
  // Changes the member's name and leaves its GUID at g1, so the name alone must alter the hash.
  b->Members()[0]->SetName("renamed");
  EXPECT_NE(rt::MVVMHashUtility::ScriptGenerationSensitiveHash(*a), rt::MVVMHashUtility::ScriptGenerationSensitiveHash(*b));
}

}  // namespace
