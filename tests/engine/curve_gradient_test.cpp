/*
 * Checks the curve's Hermite evaluation and the gradient's key blending against values worked out
 * by hand, including times outside the keys and default-built objects.
 */
#include <gtest/gtest.h>

#include "engine/curve.h"
#include "engine/gradient.h"

namespace {

TEST(AnimationCurveTest, HermiteBetweenKeysAndHeldOutside) {
  engine::AnimationCurve line = engine::AnimationCurve::Linear(0, 0, 2, 1);
  struct Row {
    float t, value;
  };
  for (Row r : {Row{-1, 0}, Row{0, 0}, Row{0.5f, 0.25f}, Row{1, 0.5f}, Row{2, 1}, Row{3, 1}})
    EXPECT_FLOAT_EQ(line.Evaluate(r.t), r.value) << r.t;
  engine::AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
  // Zero tangents reduce the Hermite form to 3t^2 - 2t^3: 0.1875 - 0.03125 at t = 0.25, where a
  // straight line would give 0.25.
  EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);
  EXPECT_EQ(engine::AnimationCurve().Evaluate(0.5f), 0.0f);
  EXPECT_THROW(engine::AnimationCurve({{1, 0, 0, 0}, {1, 1, 0, 0}}), engine::ArgumentException);
}

TEST(GradientTest, ColourAndAlphaKeysBlendSeparately) {
  // A key is its value, then its time: alpha reaches 0 at 0.5 while the colour blends on to 1.
  engine::Gradient g({{engine::Color(1, 0, 0), 0}, {engine::Color(0, 0, 1), 1}}, {{1, 0}, {0, 0.5f}});
  engine::Color mid = g.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.b, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 0.0f);
  EXPECT_FLOAT_EQ(g.Evaluate(0.25f).a, 0.5f);
  EXPECT_EQ(g.Evaluate(2).b, 1.0f);
  EXPECT_EQ(engine::Gradient().Evaluate(0.3f), engine::Color::White());
}

}  // namespace
