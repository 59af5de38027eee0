// The eased lifts of world-space widgets: while two customers pass each other in a queue and
// the spread hands the lift from one bubble to the other, each bubble moves by a bounded step
// per frame and both end where the spread puts them, clear of each other; a widget seen for
// the first time shows its lift at once; a steady set of widgets allocates nothing.
#include "app/shopfloor/label_lift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/shopfloor/label_spread.h"
#include "tests/testing/alloc_counter.h"

namespace {
using shopfloor::LabelLifts;
using shopfloor::ScreenBox;

constexpr float GAP = 3.0f;
constexpr float DT = 1.0f / 60;

// A bubble 100 wide and 40 tall whose bottom-left corner is at (x, 300), screen y down.
ScreenBox Bubble(float x) { return {x, 260, x + 100, 300}; }

bool Overlap(const ScreenBox& a, float riseA, const ScreenBox& b, float riseB) {
  return a.left < b.right && a.right > b.left && a.top - riseA < b.bottom - riseB && a.bottom - riseA > b.top - riseB;
}

TEST(LabelLiftTest, PassingCustomersHandTheLiftOverInBoundedStepsAndEndClear) {
  LabelLifts lifts;
  const float bound = lifts.Easing().maxSpeed * DT + 1e-3f;
  int standing = 0, walking = 0;  // the two bubbles' keys
  std::vector<const void*> keys(2);
  std::vector<ScreenBox> boxes(2);
  std::vector<float> targets, slides, shown, before(2, 0.0f);
  float largestTargetJump = 0, largestStep = 0;
  float previousTarget[2] = {0, 0};
  // One customer stands at x 0; the other walks from x 160 to x -20 and stops there, over
  // most of the first's bubble (too far over for a bubble to step aside). Bubbles are drawn left to right, so the one
  // drawn second, lifted, changes when they pass.
  for (int frame = 0; frame < 150; ++frame) {
    float x = std::max(160.0f - 3.0f * static_cast<float>(frame), -20.0f);
    bool walkerFirst = x < 0;
    keys = {walkerFirst ? &walking : &standing, walkerFirst ? &standing : &walking};
    boxes = {walkerFirst ? Bubble(x) : Bubble(0), walkerFirst ? Bubble(0) : Bubble(x)};
    shopfloor::SpreadLabels(boxes, GAP, targets, slides);
    lifts.Ease(keys, targets, DT, shown);
    for (int i = 0; i < 2; ++i) {
      int who = keys[i] == &walking ? 1 : 0;
      if (frame > 0) {
        largestStep = std::max(largestStep, std::abs(shown[i] - before[who]));
        largestTargetJump = std::max(largestTargetJump, std::abs(targets[i] - previousTarget[who]));
      }
      before[who] = shown[i];
      previousTarget[who] = targets[i];
    }
  }
  EXPECT_GT(largestTargetJump, 40.0f) << "the spread alone would jump a whole bubble";
  EXPECT_LE(largestStep, bound);
  EXPECT_GT(largestStep, 0.0f);
  // Long after the walker stopped, both show the spread's lifts, clear of each other.
  EXPECT_EQ(shown, targets);
  EXPECT_FLOAT_EQ(shown[0], 0.0f);
  EXPECT_FLOAT_EQ(shown[1], 40.0f + GAP);
  EXPECT_FALSE(Overlap(boxes[0], shown[0], boxes[1], shown[1]));
}

TEST(LabelLiftTest, TheApproachSlowsNearTheTargetAndArrives) {
  LabelLifts lifts;
  int key = 0;
  std::vector<const void*> keys{&key};
  std::vector<float> shown;
  lifts.Ease(keys, std::vector<float>{0}, DT, shown);
  std::vector<float> steps;
  float last = 0;
  for (int frame = 0; frame < 60 && last != 100.0f; ++frame) {
    lifts.Ease(keys, std::vector<float>{100}, DT, shown);
    steps.push_back(shown[0] - last);
    last = shown[0];
  }
  ASSERT_EQ(last, 100.0f) << "within a second";
  EXPECT_LT(steps.size(), 30u) << "in well under half a second";
  EXPECT_GT(steps.front(), steps[steps.size() / 2]) << "fast while far, slower near";
  for (float s : steps) EXPECT_GT(s, 0.0f);
}

TEST(LabelLiftTest, AWidgetSeenForTheFirstTimeShowsItsLiftAtOnce) {
  LabelLifts lifts;
  int a = 0, b = 0;
  std::vector<float> shown;
  lifts.Ease(std::vector<const void*>{&a}, std::vector<float>{0}, DT, shown);
  lifts.Ease(std::vector<const void*>{&a, &b}, std::vector<float>{0, 43}, DT, shown);
  EXPECT_EQ(shown, (std::vector<float>{0, 43})) << "b was not drawn before";
  lifts.Ease(std::vector<const void*>{&a}, std::vector<float>{0}, DT, shown);
  lifts.Ease(std::vector<const void*>{&b, &a}, std::vector<float>{0, 43}, DT, shown);
  EXPECT_EQ(shown[0], 0.0f) << "b was gone for a frame: forgotten";
  EXPECT_GT(shown[1], 0.0f);
  EXPECT_LT(shown[1], 43.0f) << "a eases";
}

TEST(LabelLiftTest, ASteadySetOfWidgetsAllocatesNothing) {
  LabelLifts lifts;
  int keys[8] = {};
  std::vector<const void*> k;
  std::vector<float> targets, shown;
  for (int& key : keys) {
    k.push_back(&key);
    targets.push_back(static_cast<float>(k.size()) * 10);
  }
  lifts.Ease(k, targets, DT, shown);
  testing_support::AllocationCounter counter;
  for (int frame = 0; frame < 30; ++frame) {
    std::reverse(targets.begin(), targets.end());
    lifts.Ease(k, targets, DT, shown);
  }
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
