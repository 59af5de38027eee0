/*
 * Checks how ProgressBarApplicator turns a bound float and two bounds into a fraction from 0 to 1,
 * and how that fraction reaches an Image's fill or a Slider's value. The fixture builds the bar on
 * an inactive object, so a test can choose its range, mode and lerp settings before Enable brings
 * it to life. From then on a write to the bound member moves the target, and Step advances the
 * time that the animation uses.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "mvvm/applicators/progress_bar_applicator.h"
#include "tests/mvvm/mvvm_test_support.h"
#include "tests/testing/driver_fixture.h"

namespace {
using namespace mvvm_test;
using corvane::MVVM::Runtime::Applicators::ProgressBarApplicator;
using engine::GameObject;

class ProgressBarTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    model = NewModel("Progress");
    value = AddMember<members::FloatProperty>(*model, "value", 0.0f);
    max = AddMember<members::FloatProperty>(*model, "max", 10.0f);
    GameObject* go = GameObject::Create("bar");
    // Deactivated before the components are added, so the bar does not come alive half set up;
    // Enable activates it once the smooth time is in place.
    go->SetActive(false);
    image = go->AddComponent<engine::ui::Image>();
    bar = go->AddComponent<ProgressBarApplicator>();
    bar->SetImageMode(image);
    // The handle points straight at the member, with no binder in between, so a test drives the
    // bar by writing to the member itself.
    bar->SetValueProperty(rt::Property<float>(value));
  }
  void Range(float lo, float hi) { bar->SetRange(rt::ValueProvider<float>(lo), rt::ValueProvider<float>(hi)); }
  void Enable(float smoothTime) {
    bar->GetLerpSettings().smoothTime = smoothTime;
    bar->GetGameObject()->SetActive(true);
  }

  std::unique_ptr<rt::DataModel> model;
  members::FloatProperty* value = nullptr;
  members::FloatProperty* max = nullptr;
  engine::ui::Image* image = nullptr;
  ProgressBarApplicator* bar = nullptr;
};

TEST_F(ProgressBarTest, ProgressFromValueAndRange) {
  struct Case {
    float lo, hi, v, expected;
  };
  // An empty range gives 0 instead of a division by zero. 25 in 10..20 would be 1.5 and is held at
  // 1, 15 gives (15 - 10) / 10 = 0.5, and 5 would be -0.5 and is held at 0.
  const Case cases[] = {{0, 0, 5, 0}, {10, 20, 25, 1}, {10, 20, 15, 0.5f}, {10, 20, 5, 0}, {0, 1, 0.25f, 0.25f}};
  Enable(0);
  for (const Case& c : cases) {
    Range(c.lo, c.hi);
    value->SetValue(c.v);
    EXPECT_FLOAT_EQ(bar->Progress(), c.expected) << c.lo << ".." << c.hi << " at " << c.v;
    EXPECT_FLOAT_EQ(image->FillAmount(), c.expected);
  }
}

TEST_F(ProgressBarTest, ZeroSmoothTimeJumpsOnTheFrameOfTheChange) {
  Range(0, 10);
  Enable(0);
  value->SetValue(4);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.4f);
  Step();
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.4f);
}

TEST_F(ProgressBarTest, ChangesAnimateOverTheSmoothTimeAndTintAlongTheGradient) {
  value->SetValueWithoutNotify(2);
  Range(0, 10);
  auto* tint = bar->GetGameObject()->AddComponent<engine::ui::Image>();
  bar->SetLerpColor(tint, engine::Gradient({{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}}, {}));
  Enable(0.5f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.2f) << "enabling shows the value at once";

  engine::Time::SetTimeScale(0);  // real time drives the animation by default
  value->SetValue(10);
  std::vector<float> fills;
  for (int i = 0; i < 6; ++i) {
    Step(0.1f);
    fills.push_back(image->FillAmount());
  }
  // The fill covers 0.2 to 1.0 in 0.5 s, so each 0.1 s step adds 0.8 * 0.1 / 0.5 = 0.16. The sixth
  // step shows that it rests at 1.
  const std::vector<float> expected{0.36f, 0.52f, 0.68f, 0.84f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], expected[i], 1e-5f) << i;
  EXPECT_EQ(tint->GetColor(), (engine::Color{0, 0, 1, 1}));
}

TEST_F(ProgressBarTest, MemberBoundsRecomputeTheTarget) {
  bar->SetRange(rt::ValueProvider<float>(0.0f), rt::ValueProvider<float>(rt::Property<float>(max)));
  value->SetValueWithoutNotify(5);
  Enable(0);
  EXPECT_FLOAT_EQ(bar->Progress(), 0.5f);
  // Only the bound changes here: 5 of 0..10 was 0.5, and 5 of 0..20 is 0.25.
  max->SetValue(20);
  EXPECT_FLOAT_EQ(bar->Progress(), 0.25f);
  std::vector<rt::MemberReference> used;
  bar->GetUsedMembers(used);
  EXPECT_EQ(used.size(), 2u) << "the value and the maximum; the inline minimum is not a member";
}

TEST_F(ProgressBarTest, ADisabledBarIgnoresChangesAndCatchesUp) {
  Range(0, 10);
  Enable(0);
  bar->SetEnabled(false);
  value->SetValue(7);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0);
  bar->SetEnabled(true);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.7f);
}

TEST_F(ProgressBarTest, SliderModeSetsTheRangeAndValue) {
  auto* slider = bar->GetGameObject()->AddComponent<engine::ui::Slider>();
  // Bounds unlike 0..1, so the test can tell that the bar replaces them and writes the fraction
  // 0.3 rather than the raw 3.
  slider->SetMinValue(5);
  slider->SetMaxValue(50);
  bar->SetSliderMode(slider);
  Range(0, 10);
  value->SetValueWithoutNotify(3);
  Enable(0);
  EXPECT_FLOAT_EQ(slider->MinValue(), 0);
  EXPECT_FLOAT_EQ(slider->MaxValue(), 1);
  EXPECT_FLOAT_EQ(slider->Value(), 0.3f);
  bar->SetProgress(2, true);
  EXPECT_FLOAT_EQ(slider->Value(), 1);
}

TEST_F(ProgressBarTest, AnUnknownModeFailsWhenProgressIsApplied) {
  Range(0, 10);
  Enable(0);
  // SetMode accepts the unknown number; the exception comes only when a progress has to be
  // applied.
  bar->SetMode(static_cast<ProgressBarApplicator::Mode>(5));
  EXPECT_THROW(bar->SetProgress(0.5f, true), engine::ArgumentOutOfRangeException);
}

}  // namespace
