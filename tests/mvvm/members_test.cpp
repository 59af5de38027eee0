/*
 * Pins down when members notify and what they store: single values, collections, events, the
 * handles that refer to them, local properties, value providers and clamps. Tests typically
 * subscribe an EventLog through Watch, perform an operation and compare the recorded lines, so
 * order and number are checked together. A change shows up as "Void" followed by
 * "Changed(old->new)". Handles and property-mode providers hold no value of their own in use:
 * reads, writes and subscriptions go to the member, which must still exist. Clamps build on the
 * same compare-then-notify write.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/log.h"
#include "mvvm/local_property.h"
#include "mvvm/mvvm_extensions.h"
#include "mvvm/value_provider.h"
#include "tests/mvvm/mvvm_test_support.h"

namespace {
using namespace mvvm_test;
using rt::DataModelMember;

// M is named by the caller and V is deduced from both values, so the two must have the same type;
// hence the explicit std::string and 64-bit arguments below. The initial value is written silently
// and before subscribing, so the result holds only what the second write raised.
template <class M, class V>
std::vector<std::string> WriteAndLog(V initial, V written) {
  M member;
  member.SetValueWithoutNotify(initial);
  EventLog log;
  Watch(member, log);
  member.SetValue(written);
  return log.lines;
}

TEST(PropertyWrite, RaisesVoidThenChangedOnlyWhenTheValueChanges) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const double dnan = std::numeric_limits<double>::quiet_NaN();
  using Lines = std::vector<std::string>;
  struct Case {
    const char* label;
    Lines got;
    Lines expected;
  };
  // Equality decides whether a write notifies. Plain == calls NaN unequal to itself, which would
  // raise events on repeated NaN writes, so NaN over NaN must count as equal. Negative and
  // positive zero compare equal and raise nothing. The long case starts at 2 to the power 40,
  // which does not fit in 32 bits.
  const Case cases[] = {
      {"int equal", WriteAndLog<members::IntProperty>(3, 3), {}},
      {"int changed", WriteAndLog<members::IntProperty>(3, 4), {"Void", "Changed(3->4)"}},
      {"float NaN over NaN", WriteAndLog<members::FloatProperty>(nan, nan), {}},
      {"double NaN over NaN", WriteAndLog<members::DoubleProperty>(dnan, dnan), {}},
      {"float NaN over number", WriteAndLog<members::FloatProperty>(1.0f, nan), {"Void", "Changed(1->nan)"}},
      {"float zero over negative zero", WriteAndLog<members::FloatProperty>(-0.0f, 0.0f), {}},
      {"string equal", WriteAndLog<members::StringProperty>(std::string("a"), std::string("a")), {}},
      {"string changed", WriteAndLog<members::StringProperty>(std::string("a"), std::string("b")),
       {"Void", "Changed(a->b)"}},
      {"long changed", WriteAndLog<members::LongProperty>(std::int64_t{1} << 40, std::int64_t{5}),
       {"Void", "Changed(1099511627776->5)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.label;
}

TEST(PropertyWrite, EngineReferencesCompareByIdentity) {
  // Two default-made sprites have equal contents, so only their identity tells them apart. They
  // are declared before the property and therefore outlive it.
  engine::Sprite a, b;
  members::SpriteProperty p;
  int changes = 0;
  p.VoidValueChanged() += [&] { ++changes; };
  p.SetValue(engine::Ref<engine::Sprite>(&a));
  p.SetValue(engine::Ref<engine::Sprite>(&a));
  p.SetValue(engine::Ref<engine::Sprite>(&b));
  // Empty to a is a change, a to a is not, and a to b is one again.
  EXPECT_EQ(changes, 2);
}

TEST(PropertyWrite, InvokeUpdateAndSilentWrites) {
  members::IntProperty p;
  EventLog log;
  Watch(p, log);
  p.SetValueWithoutNotify(9);
  EXPECT_TRUE(log.lines.empty());
  // Raises the events without a write, so the current value stands on both sides. Listeners cannot
  // take a changed event as proof that old and new differ.
  p.InvokeUpdate();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Void", "Changed(9->9)"}));
}

TEST(PropertyWrite, SubscribingTwiceCallsTwiceAndUnsubscribeRemovesTheLast) {
  members::IntProperty p;
  int calls = 0;
  // Kept in a variable because unsubscribing needs a delegate equal to the subscribed one; writing
  // the same lambda again would give a different type.
  auto callback = engine::Delegate<void()>([&calls] { ++calls; });
  p.VoidValueChanged() += callback;
  p.VoidValueChanged() += callback;
  p.SetValue(1);
  // Takes away one of the two equal subscriptions. The first write makes two calls and the second
  // makes one, three in total.
  p.VoidValueChanged() -= callback;
  p.SetValue(2);
  EXPECT_EQ(calls, 3);
}

TEST(MemberState, BoxedStateWritesCompareAndWrongTypesFail) {
  members::IntProperty p;
  // Setting a default leaves the current value alone: the change logged at the end starts from 0,
  // not 5.
  p.SetDefaultValue(5);
  EventLog log;
  Watch(p, log);
  p.SetState(rt::Boxed(std::int32_t{7}));
  EXPECT_EQ(p.Value(), 7);
  EXPECT_EQ(std::any_cast<std::int32_t>(p.State()), 7);
  EXPECT_EQ(std::any_cast<std::int32_t>(p.DefaultState()), 5);
  EXPECT_EQ(std::any_cast<std::int32_t>(p.ObjectValue()), 7);
  // The boxed type must match exactly. A float 7.0 is not converted to an integer even though no
  // digits would be lost.
  EXPECT_THROW(p.SetState(rt::Boxed(7.0f)), engine::InvalidCastException);
  EXPECT_THROW(p.SetObjectValue(rt::Boxed(std::string("7"))), engine::InvalidCastException);
  EXPECT_EQ(p.Value(), 7);
  // A single pair of lines shows that the two rejected writes raised nothing.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Void", "Changed(0->7)"}));
}

TEST(MemberState, EventsHaveNoState) {
  rt::IntEvent e;
  EXPECT_FALSE(e.SaveState());
  // Reading state from an event throws, while writing it is accepted without effect on the caller.
  // Code that collects state must therefore check SaveState first.
  EXPECT_THROW(e.State(), engine::NotSupportedException);
  EXPECT_THROW(e.DefaultState(), engine::NotSupportedException);
  EXPECT_NO_THROW(e.SetState(rt::Boxed(1)));
}

TEST(MemberState, OnlyFlaggedPlainValuesAreSaved) {
  struct Case {
    const char* label;
    std::unique_ptr<rt::DataModelProperty<>> member;
    bool flag;
    bool saved;
  };
  // Takes a unique_ptr to a concrete property, sets the flag and hands ownership over as the
  // common base, so that different types fit into one table.
  auto flagged = [](auto m, bool flag) {
    m->SetSaveStateFlag(flag);
    return std::unique_ptr<rt::DataModelProperty<>>(std::move(m));
  };
  // The flag is needed but not enough: the value type must be saveable too. For lists the element
  // type decides, so integers and booleans are saved while sprites and objects are not, even when
  // flagged.
  Case cases[] = {
      {"int flagged", flagged(std::make_unique<members::IntProperty>(), true), true, true},
      {"int unflagged", flagged(std::make_unique<members::IntProperty>(), false), false, false},
      {"string flagged", flagged(std::make_unique<members::StringProperty>(), true), true, true},
      {"sprite flagged", flagged(std::make_unique<members::SpriteProperty>(), true), true, false},
      {"camera flagged", flagged(std::make_unique<members::CameraProperty>(), true), true, false},
      {"curve flagged", flagged(std::make_unique<members::AnimationCurveProperty>(), true), true, false},
      {"int list flagged", flagged(std::make_unique<members::IntCollectionProperty>(), true), true, true},
      {"bool list flagged", flagged(std::make_unique<members::BoolCollectionProperty>(), true), true, true},
      {"sprite list flagged", flagged(std::make_unique<members::SpriteCollectionProperty>(), true), true, false},
      {"object list flagged", flagged(std::make_unique<members::ObjectCollectionProperty>(), true), true, false},
  };
  for (Case& c : cases) EXPECT_EQ(c.member->SaveState(), c.saved) << c.label;
}

// ---- collections ----

std::vector<std::string> CollectionLog(std::vector<std::string> initial,
                                       const std::function<void(members::StringCollectionProperty&)>& op) {
  members::StringCollectionProperty list;
  // Fills the list before any subscription, so the log holds only what op causes.
  list.SetValueWithoutNotify(initial);
  EventLog log;
  Watch(list, log);
  list.ItemAdded() += [&log](const std::string& s) { log.Add("Added(" + s + ")"); };
  list.ItemRemoved() += [&log](const std::string& s) { log.Add("Removed(" + s + ")"); };
  op(list);
  // The closing line gives the final contents, so an operation that raises nothing still leaves
  // one line to compare.
  log.Add("=" + Text(list.Value()));
  return log.lines;
}

TEST(CollectionProperty, ChangesRaiseItemEventsThenOneUpdate) {
  using L = members::StringCollectionProperty&;
  using Lines = std::vector<std::string>;
  struct Case {
    const char* label;
    Lines got;
    Lines expected;
  };
  // Edits in place raise their item events first and then one update, in which both sides show the
  // list after the edit, as in [b,a]->[b,a]. Only SetValue reports the real old contents,
  // [a]->[a,b], and it raises no item events. Clear removes from the end and updates even when the
  // list was empty, whereas removing an absent item or assigning an equal sequence stays silent.
  const Case cases[] = {
      {"Clear raises removals from the end", CollectionLog({"a", "b", "c"}, [](L l) { l.Clear(); }),
       {"Removed(c)", "Removed(b)", "Removed(a)", "Void", "Changed([]->[])", "=[]"}},
      {"Clear of an empty list still updates", CollectionLog({}, [](L l) { l.Clear(); }),
       {"Void", "Changed([]->[])", "=[]"}},
      {"Remove of an absent item raises nothing", CollectionLog({"a"}, [](L l) { EXPECT_FALSE(l.Remove("x")); }),
       {"=[a]"}},
      {"Remove takes the first equal item", CollectionLog({"a", "b", "a"}, [](L l) { EXPECT_TRUE(l.Remove("a")); }),
       {"Removed(a)", "Void", "Changed([b,a]->[b,a])", "=[b,a]"}},
      {"indexer write only updates", CollectionLog({"a", "b"}, [](L l) { l.SetItem(1, "z"); }),
       {"Void", "Changed([a,z]->[a,z])", "=[a,z]"}},
      {"Add", CollectionLog({"a"}, [](L l) { l.Add("b"); }), {"Added(b)", "Void", "Changed([a,b]->[a,b])", "=[a,b]"}},
      {"Insert", CollectionLog({"a"}, [](L l) { l.Insert(0, "b"); }),
       {"Added(b)", "Void", "Changed([b,a]->[b,a])", "=[b,a]"}},
      {"RemoveAt", CollectionLog({"a", "b"}, [](L l) { l.RemoveAt(0); }),
       {"Removed(a)", "Void", "Changed([b]->[b])", "=[b]"}},
      {"equal sequence raises nothing", CollectionLog({"a", "b"}, [](L l) { l.SetValue({"a", "b"}); }), {"=[a,b]"}},
      {"other sequence", CollectionLog({"a"}, [](L l) { l.SetValue({"a", "b"}); }),
       {"Void", "Changed([a]->[a,b])", "=[a,b]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.label;
}

TEST(CollectionProperty, ValueIsACopyAndBadIndicesFail) {
  members::IntCollectionProperty list;
  std::vector<std::int32_t> source{1, 2};
  list.SetValue(source);
  // Grows the caller's vector after the assignment; the count of 2 below shows that the property
  // took a copy.
  source.push_back(3);
  EXPECT_EQ(list.Count(), 2);
  // With two items the valid indices are 0 and 1, so 2 is already out of range for reading and
  // removing, and a negative index is rejected as well.
  EXPECT_THROW(list.Item(2), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(list.SetItem(-1, 0), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(list.RemoveAt(2), engine::ArgumentOutOfRangeException);
  // Insert allows one index more than the others: a position equal to the count appends, which
  // gives [1,2,9].
  EXPECT_NO_THROW(list.Insert(2, 9));
  EXPECT_EQ(list.Value(), (std::vector<std::int32_t>{1, 2, 9}));
  // Room for two, but the list holds three items after the insert, so the copy cannot fit.
  std::vector<std::int32_t> target(2);
  EXPECT_THROW(list.CopyTo(target, 0), engine::ArgumentException);
}

// ---- events ----

TEST(DataModelEvents, PayloadBeforeInvokedAndPresetsThroughHandles) {
  EventLog log;
  rt::IntEvent intEvent;
  intEvent.GenericInvoked() += [&](const std::int32_t& v) { log.Add("Generic(" + std::to_string(v) + ")"); };
  intEvent.Invoked() += [&] { log.Add("Invoked"); };
  intEvent.Invoke(5);
  // One Invoke reaches both kinds of listener, those with the payload first.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Generic(5)", "Invoked"}));

  log.lines.clear();
  rt::IntEventPreset preset;
  preset.SetPreset(42);
  preset.GenericInvoked() += [&](const std::int32_t& v) { log.Add("Generic(" + std::to_string(v) + ")"); };
  preset.Invoked() += [&] { log.Add("Invoked"); };
  // An untyped handle has no argument to pass, so the event supplies its preset, 42. The typed
  // handle on the same event sends its own 7 instead, and the preset is not used for that call.
  rt::Event<> handle(&preset);
  handle.Invoke();
  rt::Event<std::int32_t> typed(&preset);
  typed.Invoke(7);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Generic(42)", "Invoked", "Generic(7)", "Invoked"}));
}

// ---- handles ----

class HandleValidation : public ::testing::Test {
 protected:
  // Catches the validation errors; the test clears it between cases.
  engine::LogCapture capture;
};

TEST_F(HandleValidation, WrongTypesAreLoggedAndCleared) {
  members::FloatProperty floatProperty;
  members::IntProperty intProperty;
  members::CameraProperty cameraProperty;
  members::IntCollectionProperty intList;
  rt::BoolEvent boolEvent;
  rt::IntEvent intEvent;
  floatProperty.SetName("f");

  struct Case {
    const char* label;
    rt::DataModelMemberReference* handle;
    DataModelMember* member;
    bool kept;
    const char* error;
  };
  // A separate handle for each row keeps the outcome of one case from affecting another.
  rt::Property<std::int32_t> intHandle;
  rt::Property<std::int32_t> intHandleOk;
  rt::Property<engine::Ref<engine::Component>> componentHandle;
  rt::Property<std::any> objectHandle;
  rt::Event<std::int32_t> intEventHandle;
  rt::Event<std::int32_t> intEventHandleOk;
  rt::CollectionProperty<std::int32_t> listHandle;
  rt::CollectionProperty<std::int32_t> listHandleOnProperty;
  // A handle accepts a member whose value type is its own or a base of it: a camera fits a
  // component handle, and a std::any handle takes a float property. Kind matters as well as type,
  // so an integer property does not fit an integer list handle. The message for that case names
  // the element type, int, as the target.
  const Case cases[] = {
      {"float member in int handle", &intHandle, &floatProperty, false,
       "DataModelFieldValidator: invalid type reference, actual type was FloatProperty, and target type is int"},
      {"int member in int handle", &intHandleOk, &intProperty, true, nullptr},
      {"camera member in component handle", &componentHandle, &cameraProperty, true, nullptr},
      {"any property in object handle", &objectHandle, &floatProperty, true, nullptr},
      {"bool event in int event handle", &intEventHandle, &boolEvent, false,
       "DataModelFieldValidator: invalid type reference, actual type was BoolEvent, and target type is int"},
      {"int event in int event handle", &intEventHandleOk, &intEvent, true, nullptr},
      {"int list in int list handle", &listHandle, &intList, true, nullptr},
      {"int property in int list handle", &listHandleOnProperty, &intProperty, false,
       "DataModelFieldValidator: invalid type reference, actual type was IntProperty, and target type is int"},
  };
  for (const Case& c : cases) {
    // Without this the exact comparison below would also see errors from earlier cases.
    capture.Clear();
    c.handle->SetReference(c.member);
    // The checks that follow judge assignment and AfterLoad together: a mismatched member ends up
    // cleared, a matching one is kept.
    c.handle->AfterLoad();
    EXPECT_EQ(c.handle->HasReference(), c.kept) << c.label;
    // A null error means that nothing may be logged at all, not even at a lower level.
    if (c.error)
      EXPECT_EQ(capture.Texts(engine::LogType::Error), std::vector<std::string>{c.error}) << c.label;
    else
      EXPECT_TRUE(capture.Lines().empty()) << c.label;
  }
}

TEST(Handles, KeepOnlyMembersOfTheirKindAndNeedOneToWork) {
  rt::IntEvent event;
  rt::Property<std::int32_t> property;
  // An event is not a property, so the handle stays empty straight after the assignment, without
  // AfterLoad.
  property.SetReference(&event);
  EXPECT_FALSE(property.HasReference());
  EXPECT_THROW(property.Value(), engine::NullReferenceException);
  EXPECT_THROW(property.SetValue(1), engine::NullReferenceException);

  rt::CollectionProperty<std::int32_t> list;
  // An empty list handle can still be asked for its count and gives 0, but adding to it throws. An
  // empty property handle throws on reading too.
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(list.IsReadOnly());
  EXPECT_THROW(list.Add(1), engine::NullReferenceException);

  members::IntProperty member;
  rt::Property<std::int32_t> handle(&member);
  EventLog log;
  // Subscribing through the handle reaches the member's own events.
  Watch(handle, log);
  handle.SetValue(3);
  // The handle converts to a constant reference to its value, so it can be read like a plain
  // integer.
  EXPECT_EQ(static_cast<const std::int32_t&>(handle), 3);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Void", "Changed(0->3)"}));
}

TEST(Handles, ReadEmptyOnceTheMemberIsGone) {
  // Declared outside the inner block so that it outlives the member it points to. Once the member
  // is destroyed the handle must read as empty rather than hand out a dangling pointer.
  rt::Property<std::int32_t> handle;
  {
    members::IntProperty member;
    handle.SetReference(&member);
    EXPECT_TRUE(handle.HasReference());
  }
  EXPECT_FALSE(handle.HasReference());
  EXPECT_THROW(handle.Value(), engine::NullReferenceException);
}

// ---- local properties and value providers ----

TEST(LocalProperty, ComparesAndNotifiesLikeMembers) {
  EventLog log;
  rt::LocalProperty<float> p(2.0f);
  Watch(p, log);
  p.SetValue(2.0f);
  p.SetValue(std::numeric_limits<float>::quiet_NaN());
  // The second NaN equals the stored one under the same rule as for members, so only the step from
  // 2 to NaN is logged.
  p.SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Void", "Changed(2->nan)"}));

  std::vector<std::string> seen;
  // With only a callback given, the value starts at 0, as the "0->4" below shows. The callback
  // receives the old value first.
  rt::LocalProperty<std::int32_t> withCallback(
      rt::LocalProperty<std::int32_t>::ValueChangedCallback([&](const std::int32_t& o, const std::int32_t& n) {
        seen.push_back(std::to_string(o) + "->" + std::to_string(n));
      }));
  withCallback.SetValue(4);
  EXPECT_EQ(seen, std::vector<std::string>{"0->4"});
}

TEST(ValueProvider, ValueModeIsSilentAndPropertyModeForwards) {
  rt::ValueProvider<float> inline_(1.5f);
  EXPECT_FALSE(inline_.InPropertyMode());
  EXPECT_EQ(inline_.Value(), 1.5f);
  inline_.SetValue(3.0f);
  EXPECT_EQ(inline_.Value(), 3.0f);
  // In value mode merely asking for the event throws, before any subscription is made. Code that
  // takes either kind of provider should look at InPropertyMode first.
  EXPECT_THROW(inline_.ValueChanged(), engine::NotSupportedException);
  EXPECT_THROW(inline_.VoidValueChanged(), engine::NotSupportedException);
  EXPECT_THROW(inline_.InvokeUpdate(), engine::NotSupportedException);

  members::FloatProperty member;
  // Braces are required: with parentheses this would declare a function whose parameter is a
  // reference named member.
  rt::ValueProvider<float> bound{rt::Property<float>(&member)};
  EventLog log;
  Watch(bound, log);
  bound.SetValue(2.0f);
  bound.SetValueWithoutNotify(9.0f);  // only the inline value, which this mode does not read
  EXPECT_EQ(bound.Value(), 2.0f);
  // The silent write of 9 leaves no trace here, and the single change comes from the write that
  // was forwarded to the member.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Void", "Changed(0->2)"}));
}

// ---- clamps ----

TEST(Clamp, WritesThroughCompareAndNotify) {
  members::IntProperty i;
  EventLog log;
  Watch(i, log);
  i.SetValueWithoutNotify(-3);
  // Goes through the normal write, so listeners hear of the correction from -3 to 0.
  rt::MVVMExtensions::Clamp0(i);
  EXPECT_EQ(i.Value(), 0);
  rt::MVVMExtensions::Clamp(i, -1, 1);  // in range: no event
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Void", "Changed(-3->0)"}));

  i.SetValueWithoutNotify(8);
  try {
    // The lower limit 5 exceeds the upper limit 1. The range is checked before anything is
    // written, so the value 8 survives although it lies above both limits.
    rt::MVVMExtensions::Clamp(i, 5, 1);
    ADD_FAILURE() << "inverted range accepted";
  } catch (const engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "'5' cannot be greater than 1.");
  }
  EXPECT_EQ(i.Value(), 8);

  members::DoubleProperty d;
  d.SetValueWithoutNotify(1e300);
  rt::MVVMExtensions::Clamp01(d);
  EXPECT_EQ(d.Value(), 1.0);
  members::LongProperty l;
  l.SetValueWithoutNotify(-1);
  rt::MVVMExtensions::Clamp0(l, 10);
  EXPECT_EQ(l.Value(), 0);
  // Clamping is not limited to model members: a local property works too, here going from 7 down
  // to the upper limit 2.5.
  rt::LocalProperty<float> f(7.0f);
  rt::MVVMExtensions::Clamp(f, 0.0f, 2.5f);
  EXPECT_EQ(f.Value(), 2.5f);
  rt::Property<float> empty;
  // Clamping needs the current value, so an empty handle fails with the same exception as a direct
  // read.
  EXPECT_THROW(rt::MVVMExtensions::Clamp01(empty), engine::NullReferenceException);
}

}  // namespace
