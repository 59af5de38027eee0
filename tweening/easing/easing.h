// Ease presets: float to float functions from raw progress (0 at the start of a cycle, 1 at
// its end) to eased progress, in single precision, unclamped (Back and Elastic leave 0..1).
// Authored data stores presets by their number in easingFuncs(); the numbering is fixed:
// Easing.Linear first, then each group in the order below with In, Out, InOut.
#pragma once

#include <string>
#include <vector>

#include "tweening/tween_delegates.h"

namespace corvane::Tweening::Runtime {

struct Easing {
  static constexpr float PI = 3.1415927f;

  static float Linear(float k);

  struct Quadratic {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
    // k^2 + 2ck(1 - k); a two-argument curve, not a preset.
    static float Bezier(float k, float c);
  };
  struct Cubic {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };
  struct Quartic {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };
  struct Quintic {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };
  struct Sinusoidal {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };
  struct Exponential {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };
  struct Circular {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };
  // Period 0.4, amplitude 1.
  struct Elastic {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };
  struct Back {
    static constexpr float s = 1.70158f;     // overshoot of In and Out
    static constexpr float s2 = 2.5949095f;  // overshoot of InOut (s * 1.525)
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };
  struct Bounce {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };

  // Rebuilds both registries (the same content each time). Runs in the types-loaded start-up
  // phase, or on first use of the registries, whichever comes first.
  static void FillAllEasingFunctions();
  // The presets, indexed by preset number, and their display names ("Quadratic.In").
  static const std::vector<TweenDelegates::Ease>& easingFuncs();
  static const std::vector<std::string>& easingFuncsNames();
  // The preset function ease calls (&Linear for the linear ease), or null when ease is not a
  // preset.
  static float (*PresetFunction(const TweenDelegates::Ease& ease))(float);
};

}  // namespace corvane::Tweening::Runtime
