// The contract through which a tween drives its modules (the parts that write animated values
// into objects). A tween owns the modules added to it and disposes them when it is released;
// Dispose returns a pooled module to its pool.
#pragma once

#include <memory>

namespace corvane::Tweening::Runtime {

class Tween;

class ITweenModule {
 public:
  virtual ~ITweenModule() = default;

  // Re-activated at the end of each cycle but the last (loop rule other than PingPong), so
  // that each cycle continues from where the previous one ended.
  virtual bool RelativeValues() const = 0;
  // Captures the start values; called when the module is added to tween.
  virtual void Activate(Tween& tween) = 0;
  virtual void OnUpdate(float tweenProgress) = 0;
  virtual void OnLoopCompleted() = 0;
  // A field-by-field clone owned by the caller.
  virtual std::unique_ptr<ITweenModule> Copy() const = 0;
  // A clone taken from the module's pool; released with Dispose.
  virtual ITweenModule* CopyPooled() const = 0;
  virtual void Dispose() = 0;
};

}  // namespace corvane::Tweening::Runtime
