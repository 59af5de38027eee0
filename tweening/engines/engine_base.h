// The regular engines: a fixed slot array, a stack of free slot numbers and the used slots in
// push order. A step walks the used slots from the newest to the oldest; it never allocates.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "tweening/engines/i_tween_engine.h"

namespace corvane::Tweening::Runtime {

class EngineBase : public engine::Component, public ITweenEngine {
 public:
  ~EngineBase() override;

  std::int32_t RunningCount() const override { return static_cast<std::int32_t>(_usedIndexes.size()); }
  std::int32_t MaxCount() const override { return _capacity; }
  void Init(std::int32_t capacity) override;
  bool Push(ITween& tween) override;
  void StopAll(bool invokeCallbacks) override;

  // One step: every used slot, newest first. Tweens pushed during the walk are first stepped
  // on the next one.
  void UpdateTweens(float scaledDelta, float unscaledDelta);

 protected:
  void OnDestroy() override;

 private:
  void RemoveAt(std::size_t position);
  void ReleaseAll();

  std::int32_t _capacity = 0;
  std::vector<ITween*> _tweens;
  std::vector<std::int32_t> _freeIndexes;  // the back is the top
  std::vector<std::int32_t> _usedIndexes;
};

}  // namespace corvane::Tweening::Runtime
