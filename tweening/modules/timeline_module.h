// Fires events at points of a tween's raw progress. Each event fires once per activation:
// the module is not relative, so a looping tween fires its events in the first cycle only.
// Events crossed by one update fire from the last defined to the first.
//
// Decision: the queue of pending events holds their positions in the timeline rather than
// copies, so an activation allocates nothing once the queue has grown.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/authored_event.h"
#include "engine/delegate.h"
#include "engine/fields.h"
#include "tweening/modules/tween_module.h"

namespace corvane::Tweening::Runtime {

class TimelineModule final : public TweenModule<TimelineModule> {
 public:
  struct EventDefinition {
    float time = 0;  // raw progress, 0 to 1
    engine::AuthoredEvent response;

    EventDefinition() = default;
    // The callback becomes the single listener of a new event.
    EventDefinition(float time, engine::Action callback) : time(time) { response.AddListener(std::move(callback)); }
    EventDefinition(std::pair<float, engine::Action> definition)
        : EventDefinition(definition.first, std::move(definition.second)) {}

    template <class T>
    static void DeclareFields(engine::FieldList<T>& f) {
      f.Add("time", &EventDefinition::time).Add("response", &EventDefinition::response);
    }
  };

  class Timeline {
   public:
    Timeline() = default;
    explicit Timeline(std::vector<EventDefinition> events) : _events(std::move(events)) {}
    const std::vector<EventDefinition>& Events() const { return _events; }

    template <class T>
    static void DeclareFields(engine::FieldList<T>& f) {
      f.Add("_events", &Timeline::_events);
    }

   private:
    std::vector<EventDefinition> _events;
  };

  static TimelineModule* Get(std::initializer_list<EventDefinition> events);
  template <class... E>
  static TimelineModule* Get(EventDefinition first, E&&... rest) {
    return Get({std::move(first), EventDefinition(std::forward<E>(rest))...});
  }
  static TimelineModule* Get(Timeline timeline);

  bool RelativeValues() const override { return false; }
  // Reads the tween's raw progress; the eased progress is not used.
  void OnUpdate(float tweenProgress) override;
  void CopyValuesTo(TimelineModule& to) const override;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("_timeline", &TimelineModule::_timeline);
  }

 protected:
  void Activate() override;

 private:
  Timeline _timeline;
  // Run-time state: positions in the timeline of the events still to fire.
  std::vector<std::size_t> _eventsQueue;
};

}  // namespace corvane::Tweening::Runtime
