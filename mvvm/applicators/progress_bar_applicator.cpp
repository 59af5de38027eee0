/*
 * Maps a member's value to a progress of 0..1, eases the shown progress toward it and paints a
 * slider or an image. Member changes call RecomputeTarget, which gives the Lerper a target; Update
 * steps the Lerper, and its Changed event runs ApplyProgress. Enabling, and setting the value or
 * range while enabled, shows the progress at once, while binding a model and later member changes
 * animate.
 */
#include "mvvm/applicators/progress_bar_applicator.h"

#include <algorithm>

#include "engine/exceptions.h"
#include "engine/time.h"
#include "engine/type_registration.h"
#include "mvvm/mvvm_extensions.h"

namespace corvane::MVVM::Runtime::Applicators {

// Lerper

void ProgressBarApplicator::Lerper::SetTargetValue(float value) {
  _start = _current;
  _target = value;
  _elapsedTime = 0;
  // With a positive smooth time this repaints at the start of the curve. Otherwise Update returns
  // early, and the block below stores the value and repaints.
  Update(0);
  if (_lerpSettings->smoothTime <= 0) {
    _current = value;
    Changed.Invoke();
  }
}

void ProgressBarApplicator::Lerper::SetValueImmediate(float value) {
  SetTargetValue(value);
  // These assignments must follow SetTargetValue, which recomputes _current and resets the time.
  // Changed therefore fires twice, the second time with the final value, and the used-up time
  // stops further steps.
  _current = value;
  _elapsedTime = _lerpSettings->smoothTime;
  Changed.Invoke();
}

void ProgressBarApplicator::Lerper::Update(float delta) {
  float smoothTime = _lerpSettings->smoothTime;
  if (_elapsedTime >= smoothTime) return;
  _elapsedTime += delta;
  float t = engine::Mathf::Clamp01(_elapsedTime / smoothTime);
  float e = engine::Mathf::Clamp01(_lerpSettings->smoothEase.Evaluate(t));
  _current = _start + (_target - _start) * e;
  Changed.Invoke();
}

// ProgressBarApplicator

ProgressBarApplicator::ProgressBarApplicator()
    : _gradient({{{1, 0, 0, 1}, 0.0f}, {{0, 1, 0, 1}, 0.2f}, {{0, 1, 0, 1}, 1.0f}}, {}),
      _lerper(std::make_unique<Lerper>(_lerpSettings)) {
  // From here on each step of the Lerper paints. It reads _lerpSettings through a pointer, so
  // edits made through GetLerpSettings reach a running animation.
  _lerper->Changed.Add<&ProgressBarApplicator::ApplyProgress>(this);
}

void ProgressBarApplicator::SetSliderMode(engine::ui::Slider* slider) {
  _mode = Mode::Slider;
  _slider = slider;
}

void ProgressBarApplicator::SetImageMode(engine::ui::Image* image) {
  _mode = Mode::ImageFill;
  _image = image;
}

void ProgressBarApplicator::SetValueProperty(Property<float> value) {
  _value = std::move(value);
  Resubscribe();
}

void ProgressBarApplicator::SetRange(ValueProvider<float> minValue, ValueProvider<float> maxValue) {
  _minValue = std::move(minValue);
  _maxValue = std::move(maxValue);
  Resubscribe();
}

void ProgressBarApplicator::SetLerpColor(engine::ui::Graphic* target, engine::Gradient gradient) {
  _lerpColor = true;
  _targetGraphic = target;
  _gradient = std::move(gradient);
}

void ProgressBarApplicator::Resubscribe() {
  // While disabled nothing is subscribed here; OnEnable subscribes and shows the value later.
  if (!IsActiveAndEnabled()) return;
  Subscribe();
  float target;
  if (TargetProgress(target)) SetProgress(target, true);
}

void ProgressBarApplicator::SetProgress(float progress, bool immediate) {
  progress = engine::Mathf::Clamp01(progress);
  if (immediate)
    _lerper->SetValueImmediate(progress);
  else
    _lerper->SetTargetValue(progress);
}

void ProgressBarApplicator::GetUsedMembers(std::vector<MemberReference>& out) {
  if (_value.HasReference()) out.push_back(MVVMExtensions::GetReference(_value));
  if (_minValue.InPropertyMode() && _minValue.GetProperty().HasReference()) out.push_back(MVVMExtensions::GetReference(_minValue));
  if (_maxValue.InPropertyMode() && _maxValue.GetProperty().HasReference()) out.push_back(MVVMExtensions::GetReference(_maxValue));
}

void ProgressBarApplicator::AfterModelBinded() {
  Subscribe();
  RecomputeTarget();
}

void ProgressBarApplicator::OnEnable() {
  DataModelApplicator::OnEnable();
  Subscribe();
  float target;
  if (TargetProgress(target)) SetProgress(target, true);
}

void ProgressBarApplicator::OnDisable() {
  DataModelApplicator::OnDisable();
  Unsubscribe();
}

void ProgressBarApplicator::Subscribe() {
  // Old subscriptions go first, since enabling and binding both call this and would otherwise
  // leave a member subscribed twice.
  Unsubscribe();
  auto add = [this](Property<float>& handle) {
    if (!handle.HasReference()) return;
    DataModelProperty<float>* member = handle.Typed();
    _subscriptions.push_back(member->ValueChanged().Subscribe<&ProgressBarApplicator::OnMemberChanged>(this));
  };
  add(_value);
  if (_minValue.InPropertyMode()) add(_minValue.GetTypedProperty());
  if (_maxValue.InPropertyMode()) add(_maxValue.GetTypedProperty());
}

void ProgressBarApplicator::Unsubscribe() { _subscriptions.clear(); }

// Returns false without writing progress when no value member is set, so callers must test the
// result before using it.
bool ProgressBarApplicator::TargetProgress(float& progress) {
  if (!_value.HasReference()) return false;
  float min = _minValue.Value();
  float max = _maxValue.Value();
  float v = _value.Value();
  // Equal bounds would divide by zero. With bounds 10 and 20, 15 gives 0.5 and 25 is clamped to 1;
  // reversed bounds 20 and 10 also give 0.5 for 15.
  progress = min == max ? 0.0f : engine::Mathf::Clamp01((v - min) / (max - min));
  return true;
}

void ProgressBarApplicator::RecomputeTarget() {
  float target;
  if (TargetProgress(target)) _lerper->SetTargetValue(target);
}

void ProgressBarApplicator::Update() {
  _lerper->Update(_lerpSettings.ignoreTimescale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
}

void ProgressBarApplicator::ApplyProgress() {
  float current = _lerper->Current();
  switch (_mode) {
    case Mode::ImageFill:
      if (engine::ui::Image* image = _image.Get()) image->SetFillAmount(current);
      break;
    case Mode::Slider:
      if (engine::ui::Slider* slider = _slider.Get()) {
        // The progress is already scaled to 0..1, so the slider's own range is set to match before
        // its value.
        slider->SetMinValue(0);
        slider->SetMaxValue(1);
        slider->SetValue(current);
      }
      break;
    default:
      throw engine::ArgumentOutOfRangeException(
          "Specified argument was out of the range of valid values. (Parameter '_mode')");
  }
  if (_lerpColor)
    if (engine::ui::Graphic* graphic = _targetGraphic.Get()) graphic->SetColor(_gradient.Evaluate(current));
}

ENGINE_REGISTER_TYPE(ProgressBarApplicator, "ProgressBarApplicator");

}  // namespace corvane::MVVM::Runtime::Applicators
