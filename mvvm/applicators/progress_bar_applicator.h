// ProgressBarApplicator: shows a float member between a minimum and a maximum (each an inline
// value or a member) as a slider or a filled image, animated over the lerp settings' smooth
// time, optionally tinting a graphic along a colour gradient. min == max shows 0.
#pragma once

#include <memory>
#include <vector>

#include "engine/event.h"
#include "engine/gradient.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "mvvm/data_model_applicator.h"
#include "mvvm/handles/property.h"
#include "mvvm/value_provider.h"

namespace corvane::MVVM::Runtime::Applicators {

class ProgressBarApplicator : public DataModelApplicator {
 public:
  enum class Mode { Slider = 0, ImageFill = 1 };

  // Eases the shown progress toward its target; every step repaints.
  class Lerper {
   public:
    explicit Lerper(const LerpSettings& settings) : _lerpSettings(&settings) {}

    float Current() const { return _current; }
    float TargetValue() const { return _target; }
    void SetTargetValue(float value);
    void SetValueImmediate(float value);
    void Update(float delta);

    engine::Event<> Changed;

   private:
    float _start = 0;
    float _target = 0;
    float _elapsedTime = 0;
    float _current = 0;
    const LerpSettings* _lerpSettings;
  };

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("mode", &ProgressBarApplicator::_mode)
        .Add("slider", &ProgressBarApplicator::_slider)
        .Add("image", &ProgressBarApplicator::_image)
        .Add("value", &ProgressBarApplicator::_value)
        .Add("minValue", &ProgressBarApplicator::_minValue)
        .Add("maxValue", &ProgressBarApplicator::_maxValue)
        .Add("lerpColor", &ProgressBarApplicator::_lerpColor)
        .Add("targetGraphic", &ProgressBarApplicator::_targetGraphic)
        .Add("gradient", &ProgressBarApplicator::_gradient)
        .Add("lerpSettings", &ProgressBarApplicator::_lerpSettings);
  }

  ProgressBarApplicator();

  // Authoring from code: each call takes effect at once on an enabled applicator.
  void SetSliderMode(engine::ui::Slider* slider);
  void SetImageMode(engine::ui::Image* image);
  void SetMode(Mode mode) { _mode = mode; }
  void SetValueProperty(Property<float> value);
  void SetRange(ValueProvider<float> minValue, ValueProvider<float> maxValue);
  void SetLerpColor(engine::ui::Graphic* target, engine::Gradient gradient);
  LerpSettings& GetLerpSettings() { return _lerpSettings; }

  float Progress() const { return _lerper->Current(); }
  // progress clamped to 0..1; immediate shows it at once.
  void SetProgress(float progress, bool immediate);

  void BeforeModelBinded() override { Unsubscribe(); }
  void GetUsedMembers(std::vector<MemberReference>& out) override;
  void AfterModelBinded() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override { Unsubscribe(); }

 private:
  void Subscribe();
  void Unsubscribe();
  void OnMemberChanged(const float&, const float&) { RecomputeTarget(); }
  void RecomputeTarget();
  bool TargetProgress(float& progress);
  void ApplyProgress();
  void Resubscribe();

  Mode _mode = Mode::Slider;
  engine::Ref<engine::ui::Slider> _slider;
  engine::Ref<engine::ui::Image> _image;
  Property<float> _value;
  ValueProvider<float> _minValue{0.0f};
  ValueProvider<float> _maxValue{1.0f};
  bool _lerpColor = false;
  engine::Ref<engine::ui::Graphic> _targetGraphic;
  engine::Gradient _gradient;
  LerpSettings _lerpSettings;
  std::unique_ptr<Lerper> _lerper;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace corvane::MVVM::Runtime::Applicators
