/*
 * Checks how data model events reach listeners through components: a hub that runs responses when
 * member events fire, two components that raise a list of events, and an attribute that filters
 * events by class. The fixture supplies one model with a plain event, an integer event and an
 * integer event with a preset payload. Hub responses append a tag to a shared list, so the order
 * and number of calls can be read from it. Entries must be handed to the hub before an event is
 * raised for it to respond.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/authored_event.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "mvvm/events_hub/events_hub.h"
#include "mvvm/events_hub/mvvm_event_ivoker.h"
#include "tests/mvvm/mvvm_test_support.h"
#include "tests/testing/driver_fixture.h"
#include "engine/fields_json.h"

namespace {
using namespace mvvm_test;
using engine::GameObject;
using rt::AcceptAllEventsAttribute;
using rt::EventsHub;

// The model owns the events; the raw pointers are only shortcuts to them and are valid while it
// lives.
class EventsHubTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    model = NewModel("Events");
    opened = AddEvent<rt::VoidEvent>(*model, "opened");
    scored = AddEvent<rt::IntEvent>(*model, "scored");
    bonus = AddEvent<rt::IntEventPreset>(*model, "bonus");
    // 7 is the payload sent when this event is raised without an argument.
    bonus->SetPreset(7);
  }
  // The events given here share one response, so raising any of them records the same tag. The
  // listener captures the fixture by pointer and the tag by value. A null event is allowed and
  // produces an empty handle.
  EventsHub::Entry Entry(std::vector<rt::DataModelMember*> events, std::string tag) {
    EventsHub::Entry e;
    for (auto* m : events) e.events.emplace_back(m);
    e.response.AddListener([this, tag] { calls.push_back(tag); });
    return e;
  }

  std::unique_ptr<rt::DataModel> model;
  rt::VoidEvent* opened = nullptr;
  rt::IntEvent* scored = nullptr;
  rt::IntEventPreset* bonus = nullptr;
  std::vector<std::string> calls;
};

TEST_F(EventsHubTest, RespondsOnlyWhileEnabledAndNeverTwice) {
  auto* hub = GameObject::Create("hub")->AddComponent<EventsHub>();
  std::vector<EventsHub::Entry> entries;
  entries.push_back(Entry({opened, scored}, "a"));
  entries.push_back(Entry({scored}, "b"));
  hub->SetEntries(std::move(entries));

  opened->Invoke();
  scored->Invoke(3);  // a payload event raises Invoked as well
  // Opened is in the first entry only and gives one "a". Scored is in both and gives "a" then "b",
  // following entry order.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b"}));

  calls.clear();
  hub->SetEnabled(false);
  opened->Invoke();
  EXPECT_TRUE(calls.empty());
  hub->SetEnabled(true);
  opened->Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  // Enabling again must subscribe once, not on top of an older subscription. Opened is listed in a
  // single entry, so exactly one listener remains after the off and on cycle.
  EXPECT_EQ(opened->Invoked().Count(), 1u);
}

TEST_F(EventsHubTest, AuthoredResponsesCallTheirTargets) {
  GameObject* panel = GameObject::Create("panel");
  panel->SetActive(false);
  auto* hub = GameObject::Create("hub")->AddComponent<EventsHub>();
  // Built by hand because the fixture's Entry would add a tag listener as well.
  EventsHub::Entry e;
  e.events.emplace_back(opened);
  e.response.AddCall(panel, "GameObject.SetActive", true);
  // Methods are addressed by a text name. An unknown one costs a logged error, not an exception,
  // and the valid call beside it still takes effect.
  e.response.AddCall(panel, "No.Such");
  std::vector<EventsHub::Entry> entries;
  entries.push_back(std::move(e));
  hub->SetEntries(std::move(entries));
  opened->Invoke();
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(log.Texts(engine::LogType::Error), (std::vector<std::string>{"AuthoredEvent: no method named No.Such"}));
}

TEST_F(EventsHubTest, AnEmptyHandleIsReportedAndSkipped) {
  auto* hub = GameObject::Create("hub")->AddComponent<EventsHub>();
  std::vector<EventsHub::Entry> entries;
  // The empty handle comes first, which shows that the hub goes on to later events in the same
  // entry.
  entries.push_back(Entry({nullptr, opened}, "a"));
  hub->SetEntries(std::move(entries));
  // The error is already there before anything is raised, so it comes from setting up the entries.
  EXPECT_EQ(log.Texts(engine::LogType::Error), (std::vector<std::string>{"hub: event 0 of entry 0 holds no event member"}));
  opened->Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(EventsHubTest, AButtonClickRaisesItsEventsInOrder) {
  GameObject* go = GameObject::Create("button");
  auto* button = go->AddComponent<engine::ui::Button>();
  auto* invoker = go->AddComponent<rt::MVVMEventInvokeButton>();
  // List order decides raising order. It differs from the order in which the fixture created the
  // events, so the two cannot be confused.
  invoker->Events().emplace_back(scored);
  invoker->Events().emplace_back(bonus);
  invoker->Events().emplace_back(opened);
  std::vector<std::string> raised;
  scored->Invoked() += [&] { raised.push_back("scored"); };
  bonus->GenericInvoked() += [&](const int& v) { raised.push_back("bonus " + std::to_string(v)); };
  opened->Invoked() += [&] { raised.push_back("opened"); };
  // The test never connects the two components; the invoker responds to the click of the button on
  // its own object.
  button->onClick.Invoke();
  EXPECT_EQ(raised, (std::vector<std::string>{"scored", "bonus 7", "opened"}));
}

TEST_F(EventsHubTest, TheGameInvokerRaisesItsEventsFromAuthoredCallbacks) {
  auto* ivoker = GameObject::Create("ivoker")->AddComponent<Game::Scripts::Runtime::MVVMEventIvoker>();
  ivoker->Events().emplace_back(opened);
  // A handle without an event: it is reported by its index, 1, while the event at index 0 is still
  // raised once.
  ivoker->Events().emplace_back();
  int count = 0;
  opened->Invoked() += [&] { ++count; };
  engine::AuthoredEvent callback;
  callback.AddCall(ivoker, "MVVMEventIvoker.Invoke");
  callback.Invoke();
  EXPECT_EQ(count, 1);
  EXPECT_EQ(log.Texts(engine::LogType::Error), (std::vector<std::string>{"ivoker: event 1 holds no event member"}));
}

TEST_F(EventsHubTest, AttributeModes) {
  // An object that is not an event at all, which even the default attribute must reject, as it
  // does null.
  auto property = std::make_unique<members::IntProperty>();
  struct Case {
    AcceptAllEventsAttribute attribute;
    const engine::Object* object;
    bool expected;
  };
  const AcceptAllEventsAttribute whitelist(AcceptAllEventsAttribute::Mode::Whitelist, {typeid(rt::IntEvent)});
  const AcceptAllEventsAttribute blacklist(AcceptAllEventsAttribute::Mode::Blacklist, {typeid(rt::IntEvent)});
  const Case cases[] = {
      {AcceptAllEventsAttribute(), opened, true},       {AcceptAllEventsAttribute(), scored, true},
      {AcceptAllEventsAttribute(), property.get(), false}, {AcceptAllEventsAttribute(), nullptr, false},
      {whitelist, scored, true},                        {whitelist, opened, false},
      {whitelist, bonus, false},  // exact class only
      {blacklist, scored, false},                       {blacklist, opened, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].attribute.IsValidObject(cases[i].object), cases[i].expected) << i;
  // Constructing with an unlisted mode succeeds; the exception comes only when an object is
  // checked.
  AcceptAllEventsAttribute broken(static_cast<AcceptAllEventsAttribute::Mode>(3), {});
  EXPECT_THROW(broken.IsValidObject(opened), engine::ArgumentOutOfRangeException);
}

}  // namespace
