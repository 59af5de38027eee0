// The three regular engines, each driven by one of the frame loop's calls of its component.
#pragma once

#include "tweening/engines/engine_base.h"

namespace corvane::Tweening::Runtime {

// Once per frame, with the frame's scaled and unscaled delta.
class UpdateEngine final : public EngineBase {
 public:
  UpdateType updateType() const override { return UpdateType::Update; }

 protected:
  void Update() override;
};

// Once per physics step, with the fixed step length; its unscaled length is the real time
// one step stands for (the step divided by the time scale, or the step itself at scale 0).
class FixedUpdateEngine final : public EngineBase {
 public:
  UpdateType updateType() const override { return UpdateType::FixedUpdate; }

 protected:
  void FixedUpdate() override;
};

// Once per frame after all per-frame updates, with the frame's scaled and unscaled delta.
class LateUpdateEngine final : public EngineBase {
 public:
  UpdateType updateType() const override { return UpdateType::LateUpdate; }

 protected:
  void LateUpdate() override;
};

}  // namespace corvane::Tweening::Runtime
