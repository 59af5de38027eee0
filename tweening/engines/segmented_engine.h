// The segmented engine spreads its tweens over segments of at most SegmentSize tweens and
// steps one segment per frame, with the game-clock time since that segment's previous step,
// so the per-frame cost stays bounded however many tweens run. Both deltas of such a step are
// game-clock time: the time-scale flag of a tween has no effect here.
//
// Decisions: segment times are kept in double (the game clock's precision); stopped tweens
// that a step drops are disposed like completed ones, so their storage returns to the pool;
// a segment keeps its tweens in dense slots like the regular engines (tween_slots.h), so a
// removal moves the segment's last tween into the gap; emptied segments keep their storage
// for the next segment to be created. A step started from inside a step (by a callback) does
// nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "tweening/engines/i_tween_engine.h"
#include "tweening/engines/tween_slots.h"

namespace corvane::Tweening::Runtime {

class SegmentedEngine final : public engine::Component, public ITweenEngine {
 public:
  class Segment {
   public:
    std::int32_t Count() const { return _tweens.Count(); }
    bool Empty() const { return Count() == 0; }
    bool Filled() const { return Count() >= _maxCapacity; }

   private:
    friend class SegmentedEngine;
    void Add(ITween& tween);
    void Update();

    std::int32_t _maxCapacity = 0;
    double _lastUpdatedTime = 0;
    TweenSlots _tweens;
  };

  ~SegmentedEngine() override;

  UpdateType updateType() const override { return UpdateType::Segmented; }
  std::int32_t RunningCount() const override;
  std::int32_t MaxCount() const override { return _segmentSize * _maxCapacity; }
  // capacity: the most segments.
  void Init(std::int32_t capacity) override;
  bool Push(ITween& tween) override;
  void StopAll(bool invokeCallbacks) override;

  const std::vector<Segment>& Segments() const { return _segments; }
  std::int32_t CurrentSegmentIndex() const { return _currentSegmentIndex; }
  // The per-frame step: one segment.
  void Step();

 protected:
  void Update() override { Step(); }
  void OnDestroy() override;

 private:
  void ReleaseAll();

  std::int32_t _segmentSize = 0;
  std::int32_t _maxCapacity = 0;
  std::int32_t _currentSegmentIndex = 0;
  bool _stepping = false;
  std::vector<Segment> _segments;
  std::vector<Segment> _spareSegments;
};

}  // namespace corvane::Tweening::Runtime
