// The contract of the four tween engines.
#pragma once

#include <cstdint>

#include "tweening/i_tween.h"
#include "tweening/update_type.h"

namespace corvane::Tweening::Runtime {

class ITweenEngine {
 public:
  virtual ~ITweenEngine() = default;
  virtual UpdateType updateType() const = 0;
  // Tweens held now, and the most the engine can hold.
  virtual std::int32_t RunningCount() const = 0;
  virtual std::int32_t MaxCount() const = 0;
  virtual void Init(std::int32_t capacity) = 0;
  // Stores the tween and updates it once with zero deltas; returns whether the engine took it
  // (a full engine logs the capacity error and drops it). The engine then owns the tween and
  // disposes it when it drops it. Called only by the tweens' own Push.
  virtual bool Push(ITween& tween) = 0;
  virtual void StopAll(bool invokeCallbacks) = 0;
};

}  // namespace corvane::Tweening::Runtime
