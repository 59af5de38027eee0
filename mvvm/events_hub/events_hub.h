// Components that connect data model events with authored callbacks:
//   EventsHub: each entry's response runs whenever one of the entry's events is raised, while
//     the hub is enabled (payload events raise Invoked too, so they reach it as well).
//   MVVMEventInvokeButton: a click of the button on its object raises every listed event.
// Every listed handle must hold an event member: an empty one is reported as an error line
// naming the component and the place, and skipped.
#pragma once

#include <utility>
#include <vector>

#include "engine/authored_event.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "mvvm/events_hub/accept_all_events_attribute.h"
#include "mvvm/handles/event.h"

namespace corvane::MVVM::Runtime {

class EventsHub : public engine::Component {
 public:
  struct Entry {
    std::vector<Event<>> events;
    engine::AuthoredEvent response;

    // The handle fields accept every event member.
    static const AcceptAllEventsAttribute& EventsAttribute();

    template <class S>
    static void DeclareFields(engine::FieldList<S>& f) {
      f.Add("events", &Entry::events).Add("response", &Entry::response);
    }
  };

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("entries", &EventsHub::_entries);
  }

  std::vector<Entry>& Entries() { return _entries; }
  void SetEntries(std::vector<Entry> entries);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void Unsubscribe();

  std::vector<Entry> _entries;
  std::vector<engine::Subscription> _subscriptions;
};

class MVVMEventInvokeButton : public engine::Component {
 public:
  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("events", &MVVMEventInvokeButton::_events);
  }

  static const AcceptAllEventsAttribute& EventsAttribute();

  std::vector<Event<>>& Events() { return _events; }
  // Raises every listed event in order (a preset event with its preset).
  void Invoke();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<Event<>> _events;
  engine::Subscription _click;
};

// Raises every event of a list through Event::Invoke(), reporting empty handles.
void InvokeEvents(std::vector<Event<>>& events, const engine::Component& owner);

}  // namespace corvane::MVVM::Runtime
