/*
 * Queues the index of each event on activation and, at each update, fires and removes those whose
 * time the tween's raw progress has reached.
 */
#include "tweening/modules/timeline_module.h"

#include "tweening/modules/tween_module_types.h"
#include "tweening/tween.h"
#include "engine/fields_json.h"

namespace corvane::Tweening::Runtime {

TWEEN_REGISTER_MODULE(TimelineModule, "TimelineModule");

TimelineModule* TimelineModule::Get(std::initializer_list<EventDefinition> events) {
  return Get(Timeline(std::vector<EventDefinition>(events)));
}

TimelineModule* TimelineModule::Get(Timeline timeline) {
  TimelineModule* m = GetInstance();
  m->_timeline = std::move(timeline);
  return m;
}

void TimelineModule::Activate() {
  // Drops events left over from an activation that ended early, so none is queued twice.
  _eventsQueue.clear();
  for (std::size_t i = 0; i < _timeline.Events().size(); ++i) _eventsQueue.push_back(i);
}

void TimelineModule::OnUpdate(float) {
  const float raw = GetTween()->RawProgress();
  // Walking backwards means an erase shifts only entries already visited. With times 0.2, 0.9, 0.4
  // and raw progress 0.5, the third event fires, then the first, and the second stays queued.
  for (std::size_t q = _eventsQueue.size(); q-- > 0;) {
    const EventDefinition& e = _timeline.Events()[_eventsQueue[q]];
    if (e.time > raw) continue;
    // Removed before the call, so an event whose response throws is not left pending. The
    // reference e points into the timeline, not the queue, and survives the erase.
    _eventsQueue.erase(_eventsQueue.begin() + static_cast<std::ptrdiff_t>(q));
    e.response.Invoke();
  }
}

void TimelineModule::CopyValuesTo(TimelineModule& to) const { to._timeline = _timeline; }

}  // namespace corvane::Tweening::Runtime
