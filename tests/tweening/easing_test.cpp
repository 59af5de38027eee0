#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include "engine/asset_store.h"
#include "engine/curve.h"
#include "tweening/easing/ease_aggregator.h"
#include "tweening/easing/easing.h"

namespace tweening_test {
namespace {

using corvane::Tweening::Runtime::EaseAggregator;
using corvane::Tweening::Runtime::Easing;
using corvane::Tweening::Runtime::EaseType;

using Fn = float (*)(float);

constexpr const char* NAMES[] = {
    "Easing.Linear",     "Quadratic.In",   "Quadratic.Out",     "Quadratic.InOut", "Cubic.In",        "Cubic.Out",
    "Cubic.InOut",       "Quartic.In",     "Quartic.Out",       "Quartic.InOut",   "Quintic.In",      "Quintic.Out",
    "Quintic.InOut",     "Sinusoidal.In",  "Sinusoidal.Out",    "Sinusoidal.InOut", "Exponential.In", "Exponential.Out",
    "Exponential.InOut", "Circular.In",    "Circular.Out",      "Circular.InOut",  "Elastic.In",      "Elastic.Out",
    "Elastic.InOut",     "Back.In",        "Back.Out",          "Back.InOut",      "Bounce.In",       "Bounce.Out",
    "Bounce.InOut"};

// The In, Out and InOut of each group, in registry order.
struct Group {
  const char* name;
  Fn in, out, inOut;
  bool monotonic;
};
const Group GROUPS[] = {
    {"Quadratic", &Easing::Quadratic::In, &Easing::Quadratic::Out, &Easing::Quadratic::InOut, true},
    {"Cubic", &Easing::Cubic::In, &Easing::Cubic::Out, &Easing::Cubic::InOut, true},
    {"Quartic", &Easing::Quartic::In, &Easing::Quartic::Out, &Easing::Quartic::InOut, true},
    {"Quintic", &Easing::Quintic::In, &Easing::Quintic::Out, &Easing::Quintic::InOut, true},
    {"Sinusoidal", &Easing::Sinusoidal::In, &Easing::Sinusoidal::Out, &Easing::Sinusoidal::InOut, true},
    {"Exponential", &Easing::Exponential::In, &Easing::Exponential::Out, &Easing::Exponential::InOut, true},
    {"Circular", &Easing::Circular::In, &Easing::Circular::Out, &Easing::Circular::InOut, true},
    {"Elastic", &Easing::Elastic::In, &Easing::Elastic::Out, &Easing::Elastic::InOut, false},
    {"Back", &Easing::Back::In, &Easing::Back::Out, &Easing::Back::InOut, false},
    {"Bounce", &Easing::Bounce::In, &Easing::Bounce::Out, &Easing::Bounce::InOut, false},
};

// Single precision rounds each step near 1e-7 relative; the elastic presets take the sine of
// arguments up to about 17 radians, whose float rounding moves the result by up to ~2e-6.
constexpr float TOLERANCE = 3e-6f;

// Smallest and largest value over [0, 1] in steps of 1e-4.
std::pair<float, float> Range(Fn f) {
  float lo = f(0.0f), hi = lo;
  for (int i = 1; i <= 10000; ++i) {
    const float v = f(static_cast<float>(i) / 10000.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  return {lo, hi};
}

TEST(EasingTest, TheRegistryHoldsEveryPresetInItsPlace) {
  const auto& funcs = Easing::easingFuncs();
  const auto& names = Easing::easingFuncsNames();
  ASSERT_EQ(names.size(), std::size(NAMES));
  ASSERT_EQ(funcs.size(), std::size(NAMES));
  for (std::size_t i = 0; i < std::size(NAMES); ++i) EXPECT_EQ(names[i], NAMES[i]) << i;
  EXPECT_TRUE(funcs[0] == corvane::Tweening::Runtime::TweenDelegates::Ease(&Easing::Linear));
  for (std::size_t g = 0; g < std::size(GROUPS); ++g) {
    const Group& group = GROUPS[g];
    const std::size_t first = 1 + 3 * g;
    EXPECT_TRUE(funcs[first] == corvane::Tweening::Runtime::TweenDelegates::Ease(group.in)) << group.name;
    EXPECT_TRUE(funcs[first + 1] == corvane::Tweening::Runtime::TweenDelegates::Ease(group.out)) << group.name;
    EXPECT_TRUE(funcs[first + 2] == corvane::Tweening::Runtime::TweenDelegates::Ease(group.inOut)) << group.name;
  }
}

// Values worked out by hand at points where the curves have exact values: powers of a half,
// the sine and cosine of multiples of pi/4, square roots of 3/4, elastic peaks where the sine
// is +-1, and the bounce parabolas at their key points.
TEST(EasingTest, PresetsGiveTheirKnownValues) {
  struct Row {
    Fn f;
    float k, value;
    const char* name;
  };
  const Row rows[] = {
      {&Easing::Linear, 0.3f, 0.3f, "Linear"},
      {&Easing::Quadratic::In, 0.5f, 0.25f, "Quadratic.In"},
      {&Easing::Quadratic::Out, 0.5f, 0.75f, "Quadratic.Out"},
      {&Easing::Quadratic::InOut, 0.25f, 0.125f, "Quadratic.InOut"},
      {&Easing::Quadratic::InOut, 0.75f, 0.875f, "Quadratic.InOut"},
      {&Easing::Cubic::In, 0.5f, 0.125f, "Cubic.In"},
      {&Easing::Cubic::Out, 0.5f, 0.875f, "Cubic.Out"},
      {&Easing::Cubic::InOut, 0.25f, 0.0625f, "Cubic.InOut"},
      {&Easing::Quartic::In, 0.5f, 0.0625f, "Quartic.In"},
      {&Easing::Quartic::Out, 0.5f, 0.9375f, "Quartic.Out"},
      {&Easing::Quartic::InOut, 0.25f, 0.03125f, "Quartic.InOut"},
      {&Easing::Quintic::In, 0.5f, 0.03125f, "Quintic.In"},
      {&Easing::Quintic::Out, 0.5f, 0.96875f, "Quintic.Out"},
      {&Easing::Quintic::InOut, 0.25f, 0.015625f, "Quintic.InOut"},
      {&Easing::Sinusoidal::In, 0.5f, 0.29289322f, "Sinusoidal.In"},     // 1 - sqrt(2)/2
      {&Easing::Sinusoidal::Out, 0.5f, 0.70710678f, "Sinusoidal.Out"},   // sqrt(2)/2
      {&Easing::Sinusoidal::InOut, 0.25f, 0.14644661f, "Sinusoidal.InOut"},
      {&Easing::Exponential::In, 0.5f, 0.03125f, "Exponential.In"},  // 2^-5
      {&Easing::Exponential::Out, 0.5f, 0.96875f, "Exponential.Out"},
      {&Easing::Exponential::InOut, 0.25f, 0.015625f, "Exponential.InOut"},
      {&Easing::Circular::In, 0.5f, 0.13397460f, "Circular.In"},  // 1 - sqrt(3)/2
      {&Easing::Circular::Out, 0.5f, 0.86602540f, "Circular.Out"},
      {&Easing::Circular::InOut, 0.25f, 0.06698730f, "Circular.InOut"},
      {&Easing::Elastic::Out, 0.2f, 1.25f, "Elastic.Out"},  // 2^-2 above 1 at a crest
      {&Easing::Elastic::Out, 0.25f, 1.125f, "Elastic.Out"},
      {&Easing::Elastic::In, 0.8f, -0.25f, "Elastic.In"},
      {&Easing::Elastic::In, 0.75f, -0.125f, "Elastic.In"},
      {&Easing::Elastic::InOut, 0.4f, -0.125f, "Elastic.InOut"},
      {&Easing::Back::In, 0.5f, -0.0876975f, "Back.In"},
      {&Easing::Back::Out, 0.5f, 1.0876975f, "Back.Out"},
      {&Easing::Back::InOut, 0.25f, -0.0996818f, "Back.InOut"},
      {&Easing::Bounce::Out, 0.25f, 0.47265625f, "Bounce.Out"},  // 7.5625 / 16
      {&Easing::Bounce::Out, 0.5f, 0.765625f, "Bounce.Out"},
      {&Easing::Bounce::Out, 0.8f, 0.94f, "Bounce.Out"},
      {&Easing::Bounce::In, 0.5f, 0.234375f, "Bounce.In"},
      {&Easing::Bounce::InOut, 0.25f, 0.1171875f, "Bounce.InOut"},
  };
  for (const Row& row : rows) EXPECT_NEAR(row.f(row.k), row.value, TOLERANCE) << row.name << " at " << row.k;
}

// Properties the formulas do not share: every preset runs from 0 to 1 (Elastic.InOut, which
// has no guard, misses both ends by 2^-11); each Out is its In turned half a revolution,
// Out(k) = 1 - In(1 - k); each InOut is point-symmetric about the middle; the curves without
// overshoot or bounce never go down.
TEST(EasingTest, EndpointsSymmetryAndMonotonicity) {
  const auto& funcs = Easing::easingFuncs();
  for (std::size_t i = 0; i < funcs.size(); ++i) {
    const bool unguarded = std::string(NAMES[i]) == "Elastic.InOut";
    EXPECT_NEAR(funcs[i](0.0f), unguarded ? -0.00048828f : 0.0f, 1e-6f) << NAMES[i];
    EXPECT_NEAR(funcs[i](1.0f), unguarded ? 1.00048828f : 1.0f, 1e-6f) << NAMES[i];
  }
  for (const Group& g : GROUPS) {
    for (int i = 0; i <= 20; ++i) {
      const float k = static_cast<float>(i) / 20.0f;
      EXPECT_NEAR(g.out(k), 1.0f - g.in(1.0f - k), TOLERANCE) << g.name << " at " << k;
      EXPECT_NEAR(g.inOut(k) + g.inOut(1.0f - k), 1.0f, TOLERANCE) << g.name << ".InOut at " << k;
    }
    if (!g.monotonic) continue;
    for (Fn f : {g.in, g.out, g.inOut}) {
      float previous = f(0.0f);
      int descents = 0;
      for (int i = 1; i <= 1000; ++i) {
        const float v = f(static_cast<float>(i) / 1000.0f);
        descents += v < previous;
        previous = v;
      }
      EXPECT_EQ(descents, 0) << g.name;
    }
  }
  // Bounce does come down between its bounces.
  EXPECT_LT(Easing::Bounce::Out(0.75f), Easing::Bounce::Out(0.72f));
}

// Back overshoots by a tenth (the constant 1.70158 is chosen for that, and 1.525 times it for
// the InOut); Elastic.Out peaks at 1.27476 (where tan of its phase is 5pi / (10 ln 2)).
TEST(EasingTest, BackAndElasticOvershootByTheirKnownAmounts) {
  EXPECT_NEAR(Range(&Easing::Back::In).first, -0.100004f, 1e-4f);
  EXPECT_NEAR(Range(&Easing::Back::Out).second, 1.100004f, 1e-4f);
  EXPECT_NEAR(Range(&Easing::Back::InOut).first, -0.100151f, 1e-4f);
  EXPECT_NEAR(Range(&Easing::Back::InOut).second, 1.100151f, 1e-4f);
  EXPECT_NEAR(Range(&Easing::Elastic::Out).second, 1.274756f, 1e-4f);
  EXPECT_NEAR(Range(&Easing::Elastic::In).first, -0.274756f, 1e-4f);
  // The other curves stay within 0..1.
  for (Fn f : {&Easing::Quintic::InOut, &Easing::Circular::InOut, &Easing::Bounce::InOut}) {
    EXPECT_GE(Range(f).first, 0.0f);
    EXPECT_LE(Range(f).second, 1.0f + 1e-6f);
  }
}

TEST(EasingTest, GuardsAndOvershoot) {
  EXPECT_EQ(Easing::Exponential::In(0.0f), 0.0f);
  EXPECT_EQ(Easing::Exponential::In(1.0f), 1.0f);
  EXPECT_EQ(Easing::Exponential::Out(1.0f), 1.0f);
  EXPECT_EQ(Easing::Elastic::In(0.0f), 0.0f);
  EXPECT_NEAR(Easing::Elastic::InOut(0.0f), -0.00048828f, 1e-7);  // no guard
  EXPECT_EQ(Easing::Bounce::Out(1.0f), 1.0f);
  EXPECT_GT(Easing::Back::Out(0.5f), 1.0f);
  EXPECT_LT(Easing::Back::In(0.5f), 0.0f);
  EXPECT_FLOAT_EQ(Easing::Back::s2, Easing::Back::s * 1.525f);
  // No clamping of inputs outside 0..1.
  EXPECT_FLOAT_EQ(Easing::Quadratic::In(2.0f), 4.0f);
  EXPECT_FLOAT_EQ(Easing::Quadratic::Bezier(0.5f, 1.0f), 0.75f);
}

TEST(EasingTest, FillingAgainRebuildsTheSameRegistry) {
  auto before = Easing::easingFuncs();
  Easing::FillAllEasingFunctions();
  EXPECT_EQ(Easing::easingFuncs(), before);
  EXPECT_EQ(Easing::easingFuncsNames().size(), 31u);
}

TEST(EaseAggregatorTest, PresetsCurvesAndConversions) {
  EXPECT_EQ(EaseAggregator(&Easing::Sinusoidal::InOut).PresetIndex(), 15);
  EaseAggregator notAPreset(corvane::Tweening::Runtime::TweenDelegates::Ease([](float k) { return k * 0.5f; }));
  EXPECT_EQ(notAPreset.PresetIndex(), 0);
  EXPECT_EQ(notAPreset.Type(), EaseType::Presets);
  EXPECT_TRUE(EaseAggregator(4).func() == Easing::easingFuncs()[4]);  // the shared entry

  EaseAggregator linear = EaseAggregator::Linear();
  EXPECT_EQ(linear.PresetIndex(), 0);
  EXPECT_FLOAT_EQ(linear.Curve().Evaluate(0.25f), 0.25f);

  EaseAggregator fromCurve = engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_EQ(fromCurve.Type(), EaseType::Curve);
  EXPECT_EQ(fromCurve.PresetIndex(), 0);
  corvane::Tweening::Runtime::TweenDelegates::Ease f = fromCurve;
  EXPECT_FLOAT_EQ(f(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(f(0.25f), 0.15625f);  // smooth-step from the flat tangents
}

TEST(EaseAggregatorTest, APresetOutsideTheRegistryIsNamed) {
  try {
    EaseAggregator(31).func();
    FAIL() << "expected an error";
  } catch (const engine::ArgumentOutOfRangeException& e) {
    EXPECT_STREQ(e.what(), "Ease preset 31 does not exist: preset numbers go from 0 to 30.");
  }
}

}  // namespace
}  // namespace tweening_test
