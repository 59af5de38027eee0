/*
 * Turns raised data model events into authored responses, and clicks or authored calls into raised
 * events. While enabled, the hub holds one subscription per usable handle, leading from the
 * member's Invoked event to the response of its entry. The button component works the other way:
 * it subscribes to the click in Awake and hands its list to InvokeEvents, which raises the events
 * in list order.
 */
#include "mvvm/events_hub/events_hub.h"

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/type_registration.h"
#include "engine/ui/button.h"

namespace corvane::MVVM::Runtime {

const AcceptAllEventsAttribute& EventsHub::Entry::EventsAttribute() {
  static const AcceptAllEventsAttribute all;
  return all;
}

void EventsHub::SetEntries(std::vector<Entry> entries) {
  bool live = IsActiveAndEnabled();
  // The live subscriptions point into the old entries, so they must go before the vector is
  // replaced. A disabled hub just stores the list, and OnEnable subscribes later.
  if (live) Unsubscribe();
  _entries = std::move(entries);
  if (live) Subscribe();
}

void EventsHub::OnEnable() { Subscribe(); }
void EventsHub::OnDisable() { Unsubscribe(); }

void EventsHub::Subscribe() {
  // Starting from an empty list keeps a repeated call from running a response twice per event.
  Unsubscribe();
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    Entry& entry = _entries[i];
    for (std::size_t j = 0; j < entry.events.size(); ++j) {
      // The cast gives null for an empty handle as well as for a member that is not an event.
      DataModelEvent<>* member = dynamic_cast<DataModelEvent<>*>(entry.events[j].Reference());
      if (!member) {
        engine::Log::Error(fmt::format("{0}: event {1} of entry {2} holds no event member", GetGameObject()->Name(), j, i), this);
        continue;
      }
      // The callback keeps this address, so _entries must not reallocate while subscriptions
      // exist.
      const engine::AuthoredEvent* response = &entry.response;
      _subscriptions.push_back(member->Invoked().Subscribe([response] { response->Invoke(); }));
    }
  }
}

void EventsHub::Unsubscribe() { _subscriptions.clear(); }

const AcceptAllEventsAttribute& MVVMEventInvokeButton::EventsAttribute() { return EventsHub::Entry::EventsAttribute(); }

void MVVMEventInvokeButton::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) _click = button->onClick.Subscribe<&MVVMEventInvokeButton::Invoke>(this);
}

void MVVMEventInvokeButton::OnDestroy() {
  _click.Release();
}

void MVVMEventInvokeButton::Invoke() { InvokeEvents(_events, *this); }

void InvokeEvents(std::vector<Event<>>& events, const engine::Component& owner) {
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (!events[i].HasReference()) {
      engine::Log::Error(fmt::format("{0}: event {1} holds no event member", owner.GetGameObject()->Name(), i), &owner);
      continue;
    }
    events[i].Invoke();
  }
}

ENGINE_REGISTER_TYPE(EventsHub, "EventsHub");
ENGINE_REGISTER_TYPE(MVVMEventInvokeButton, "MVVMEventInvokeButton");

namespace {
const bool registered = [] {
  engine::AuthoredEvent::RegisterMethod<MVVMEventInvokeButton>("MVVMEventInvokeButton.Invoke",
                                                              [](MVVMEventInvokeButton& b, const engine::Json&) { b.Invoke(); });
  return true;
}();
}  // namespace

}  // namespace corvane::MVVM::Runtime
