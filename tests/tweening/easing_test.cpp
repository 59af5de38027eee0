#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/asset_store.h"
#include "engine/curve.h"
#include "tweening/easing/ease_aggregator.h"
#include "tweening/easing/easing.h"

namespace tweening_test {
namespace {

using corvane::Tweening::Runtime::EaseAggregator;
using corvane::Tweening::Runtime::Easing;
using corvane::Tweening::Runtime::EaseType;

// The formulas again, in double precision.
constexpr double PI = 3.14159265358979323846;
double BounceOut(double k) {
  if (k < 1 / 2.75) return 7.5625 * k * k;
  if (k < 2 / 2.75) return 7.5625 * (k - 1.5 / 2.75) * (k - 1.5 / 2.75) + 0.75;
  if (k < 2.5 / 2.75) return 7.5625 * (k - 2.25 / 2.75) * (k - 2.25 / 2.75) + 0.9375;
  return 7.5625 * (k - 2.625 / 2.75) * (k - 2.625 / 2.75) + 0.984375;
}
double InOut(double k, double (*in)(double m), double (*out)(double m)) { return k * 2 < 1 ? in(k * 2) : out(k * 2); }
constexpr double S = 1.70158, S2 = 1.70158 * 1.525;

struct Preset {
  const char* name;
  double (*f)(double);
};
const Preset PRESETS[] = {
    {"Easing.Linear", [](double k) { return k; }},
    {"Quadratic.In", [](double k) { return k * k; }},
    {"Quadratic.Out", [](double k) { return k * (2 - k); }},
    {"Quadratic.InOut", [](double k) {
       return InOut(k, [](double m) { return 0.5 * m * m; }, [](double m) { return -0.5 * ((m - 1) * (m - 3) - 1); });
     }},
    {"Cubic.In", [](double k) { return std::pow(k, 3); }},
    {"Cubic.Out", [](double k) { return std::pow(k - 1, 3) + 1; }},
    {"Cubic.InOut", [](double k) {
       return InOut(k, [](double m) { return 0.5 * std::pow(m, 3); }, [](double m) { return 0.5 * (std::pow(m - 2, 3) + 2); });
     }},
    {"Quartic.In", [](double k) { return std::pow(k, 4); }},
    {"Quartic.Out", [](double k) { return 1 - std::pow(k - 1, 4); }},
    {"Quartic.InOut", [](double k) {
       return InOut(k, [](double m) { return 0.5 * std::pow(m, 4); }, [](double m) { return -0.5 * (std::pow(m - 2, 4) - 2); });
     }},
    {"Quintic.In", [](double k) { return std::pow(k, 5); }},
    {"Quintic.Out", [](double k) { return std::pow(k - 1, 5) + 1; }},
    {"Quintic.InOut", [](double k) {
       return InOut(k, [](double m) { return 0.5 * std::pow(m, 5); }, [](double m) { return 0.5 * (std::pow(m - 2, 5) + 2); });
     }},
    {"Sinusoidal.In", [](double k) { return 1 - std::cos(k * PI / 2); }},
    {"Sinusoidal.Out", [](double k) { return std::sin(k * PI / 2); }},
    {"Sinusoidal.InOut", [](double k) { return 0.5 * (1 - std::cos(PI * k)); }},
    {"Exponential.In", [](double k) { return k == 0 ? 0 : std::pow(2, 10 * (k - 1)); }},
    {"Exponential.Out", [](double k) { return k == 1 ? 1 : 1 - std::pow(2, -10 * k); }},
    {"Exponential.InOut", [](double k) {
       if (k == 0) return 0.0;
       if (k == 1) return 1.0;
       return InOut(k, [](double m) { return 0.5 * std::pow(2, 10 * (m - 1)); },
                    [](double m) { return 0.5 * (2 - std::pow(2, -10 * (m - 1))); });
     }},
    {"Circular.In", [](double k) { return 1 - std::sqrt(1 - k * k); }},
    {"Circular.Out", [](double k) { return std::sqrt(1 - (k - 1) * (k - 1)); }},
    {"Circular.InOut", [](double k) {
       return InOut(k, [](double m) { return -0.5 * (std::sqrt(1 - m * m) - 1); },
                    [](double m) { return 0.5 * (std::sqrt(1 - (m - 2) * (m - 2)) + 1); });
     }},
    {"Elastic.In", [](double k) {
       if (k == 0 || k == 1) return k;
       return -std::pow(2, 10 * (k - 1)) * std::sin((k - 1.1) * 2 * PI / 0.4);
     }},
    {"Elastic.Out", [](double k) {
       if (k == 0 || k == 1) return k;
       return std::pow(2, -10 * k) * std::sin((k - 0.1) * 2 * PI / 0.4) + 1;
     }},
    {"Elastic.InOut", [](double k) {
       double a = 2 * k - 1, w = (a - 0.1) * 2 * PI / 0.4;
       return 2 * k < 1 ? -0.5 * std::pow(2, 10 * a) * std::sin(w) : 0.5 * std::pow(2, -10 * a) * std::sin(w) + 1;
     }},
    {"Back.In", [](double k) { return k * k * ((S + 1) * k - S); }},
    {"Back.Out", [](double k) { return (k - 1) * (k - 1) * ((S + 1) * (k - 1) + S) + 1; }},
    {"Back.InOut", [](double k) {
       return InOut(k, [](double m) { return 0.5 * m * m * ((S2 + 1) * m - S2); },
                    [](double m) { return 0.5 * ((m - 2) * (m - 2) * ((S2 + 1) * (m - 2) + S2) + 2); });
     }},
    {"Bounce.In", [](double k) { return 1 - BounceOut(1 - k); }},
    {"Bounce.Out", [](double k) { return BounceOut(k); }},
    {"Bounce.InOut", [](double k) { return k < 0.5 ? 0.5 * (1 - BounceOut(1 - 2 * k)) : 0.5 * BounceOut(2 * k - 1) + 0.5; }},
};

// Single precision rounds each step near 1e-7 relative; the elastic presets take the sine of
// arguments up to about 17 radians, whose float rounding moves the result by up to ~2e-6.
constexpr double TOLERANCE = 1e-5;

TEST(EasingTest, EveryPresetInItsPlaceMatchesItsFormula) {
  const auto& funcs = Easing::easingFuncs();
  const auto& names = Easing::easingFuncsNames();
  ASSERT_EQ(funcs.size(), std::size(PRESETS));
  ASSERT_EQ(names.size(), std::size(PRESETS));
  for (std::size_t i = 0; i < std::size(PRESETS); ++i) {
    EXPECT_EQ(names[i], PRESETS[i].name) << i;
    for (float k : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
      EXPECT_NEAR(funcs[i](k), PRESETS[i].f(k), TOLERANCE) << PRESETS[i].name << " at " << k;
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
