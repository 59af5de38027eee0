/*
 * Push puts a tween into the first segment with room and opens another only when all are full.
 * Each Step advances one segment and moves to the next, wrapping at the end. A segment found empty
 * after its step goes to the spare list, which Push draws on before allocating new slots.
 */
#include "tweening/engines/segmented_engine.h"

#include "engine/time.h"
#include "engine/type_registration.h"
#include "tweening/engines/tween_engines.h"
#include "tweening/engines/tweening_project_settings.h"
#include "tweening/tween.h"
#include "tweening/tweening_util.h"

namespace corvane::Tweening::Runtime {

ENGINE_REGISTER_TYPE(SegmentedEngine, "SegmentedEngine");

void SegmentedEngine::Segment::Add(ITween& tween) {
  // Restarts the clock of an empty segment; one idle from 10 s to 15 s would otherwise advance its
  // first tween by 5 s.
  if (Empty()) _lastUpdatedTime = engine::Time::ElapsedTime();
  _tweens.Add(tween);
}

void SegmentedEngine::Segment::Update() {
  const double now = engine::Time::ElapsedTime();
  const auto delta = static_cast<float>(now - _lastUpdatedTime);
  // A refused step (the slots are already being walked) keeps the old time, so that span counts in
  // the next delta.
  if (_tweens.Step(delta, delta)) _lastUpdatedTime = now;
}

SegmentedEngine::~SegmentedEngine() {
  TweenEngines::Unregister(*this);
  ReleaseAll();
}

void SegmentedEngine::OnDestroy() {
  TweenEngines::Unregister(*this);
  ReleaseAll();
}

void SegmentedEngine::ReleaseAll() {
  for (Segment& s : _segments) s._tweens.ReleaseAll();
}

std::int32_t SegmentedEngine::RunningCount() const {
  std::int32_t count = 0;
  for (const Segment& s : _segments) count += s.Count();
  return count;
}

void SegmentedEngine::Init(std::int32_t capacity) {
  ReleaseAll();
  _maxCapacity = capacity < 0 ? 0 : capacity;
  _segmentSize = TweeningProjectSettings::GetOrDefault().SegmentSize();
  _currentSegmentIndex = 0;
  _segments.clear();
  // Step holds a reference to a segment while callbacks may push new ones; the reserved room keeps
  // that reference valid.
  _segments.reserve(static_cast<std::size_t>(_maxCapacity));
  _spareSegments.clear();
  _spareSegments.reserve(static_cast<std::size_t>(_maxCapacity));
}

bool SegmentedEngine::Push(ITween& tween) {
  Segment* target = nullptr;
  for (Segment& s : _segments)
    if (!s.Filled()) {
      target = &s;
      break;
    }
  if (!target) {
    if (static_cast<std::int32_t>(_segments.size()) >= _maxCapacity) {
      TweeningUtil::Log("SegmentedEngine: segements capacity exceeded!", engine::LogType::Error);
      return false;
    }
    if (_spareSegments.empty()) {
      _segments.emplace_back();
      _segments.back()._tweens = TweenSlots(_segmentSize);
    } else {
      _segments.push_back(std::move(_spareSegments.back()));
      _spareSegments.pop_back();
    }
    target = &_segments.back();
    target->_maxCapacity = _segmentSize;
  }
  target->Add(tween);
  return true;
}

void SegmentedEngine::Step() {
  if (_segments.empty() || _stepping) return;
  _stepping = true;
  // Clears the flag even when a callback throws; otherwise every later Step would return at once.
  struct Done {
    bool& stepping;
    ~Done() { stepping = false; }
  } done{_stepping};
  const auto count = static_cast<std::int32_t>(_segments.size());
  if (_currentSegmentIndex < 0) _currentSegmentIndex = 0;
  // Erasing the last of three segments leaves index 2 with a count of 2, which becomes 1 here.
  if (_currentSegmentIndex > count - 1) _currentSegmentIndex = count - 1;
  Segment& segment = _segments[static_cast<std::size_t>(_currentSegmentIndex)];
  segment.Update();
  if (segment.Empty()) {
    _spareSegments.push_back(std::move(segment));
    // The index stays, since the following segment moves into this place.
    _segments.erase(_segments.begin() + _currentSegmentIndex);
  } else {
    _currentSegmentIndex = (_currentSegmentIndex + 1) % static_cast<std::int32_t>(_segments.size());
  }
}

void SegmentedEngine::StopAll(bool invokeCallbacks) {
  for (std::size_t s = 0; s < _segments.size(); ++s) {
    Segment& segment = _segments[s];
    segment._tweens.StopAll(invokeCallbacks);
    // Drops the stopped tweens now instead of at the segment's next turn.
    segment.Update();
  }
}

}  // namespace corvane::Tweening::Runtime
