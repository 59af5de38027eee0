// Fades the colour of a user-interface group (alpha), a graphic, a material, a renderer's own
// material, or a named colour of a renderer's property block, from its colour at activation
// to a colour, or along a gradient. With "only alpha" the red, green and blue of the start
// colour stay. A bound colour or gradient of the blackboard replaces the authored one when
// _overrideColor is set.
#pragma once

#include <string>

#include "engine/fields.h"
#include "engine/gradient.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "tweening/modules/aggregators.h"
#include "tweening/modules/blackboard_binding.h"
#include "tweening/modules/tween_module.h"

namespace corvane::Tweening::Runtime {

class ColorModule final : public TweenModule<ColorModule> {
 public:
  static constexpr const char* COLOR_PROP = "_Color";

  enum class TargetType : std::int32_t { CanvasGroup = 0, Graphic = 1, Material = 2, Renderer = 3, PropertyBlock = 4 };

  // The full form: gradient may be null (then the colour is the goal).
  static ColorModule* Get(engine::Color color, const engine::Gradient* gradient, TargetType targetType,
                          bool modifyOnlyAlpha, engine::ui::CanvasGroup* canvasGroupTarget,
                          engine::ui::Graphic* graphicTarget, engine::Material* materialTarget,
                          engine::Renderer* rendererTarget, engine::Renderer* propertyBlockTarget, int materialIndex,
                          const std::string& propertyPath);
  // The group's alpha to alpha.
  static ColorModule* Get(engine::ui::CanvasGroup* target, float alpha);
  static ColorModule* Get(engine::ui::Graphic* target, const ColorAggregator& color, bool modifyOnlyAlpha = false);
  static ColorModule* Get(engine::Material* target, const ColorAggregator& color, bool modifyOnlyAlpha = false);
  // The renderer's own material.
  static ColorModule* Get(engine::Renderer* target, const ColorAggregator& color, bool modifyOnlyAlpha = false);
  // A colour property of the renderer's property block for materialIndex.
  static ColorModule* Get(engine::Renderer* target, const ColorAggregator& color, const std::string& colorProprtyPath,
                          int materialIndex = 0, bool modifyOnlyAlpha = false);
  // (A literal property name must not pick the bool overload above.)
  static ColorModule* Get(engine::Renderer* target, const ColorAggregator& color, const char* colorProprtyPath,
                          int materialIndex = 0, bool modifyOnlyAlpha = false) {
    return Get(target, color, std::string(colorProprtyPath), materialIndex, modifyOnlyAlpha);
  }

  bool RelativeValues() const override { return false; }
  void OnUpdate(float tweenProgress) override;
  void Dispose() override;
  void CopyValuesTo(ColorModule& to) const override;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("_targetType", &ColorModule::_targetType);
    f.Add("_modifyOnlyAlpha", &ColorModule::_modifyOnlyAlpha);
    f.Add("_materialTarget", &ColorModule::_materialTarget);
    f.Add("_useGradient", &ColorModule::_useGradient);
    f.Add("_overrideColor", &ColorModule::_overrideColor);
    f.Add("_color", &ColorModule::_color);
    f.Add("_gradient", &ColorModule::_gradient);
    BindBlackboardField(f, "_canvasGroupTarget", &ColorModule::_canvasGroupTarget, "canvasGroupTarget");
    BindBlackboardField(f, "_graphicTarget", &ColorModule::_graphicTarget, "graphicTarget");
    BindBlackboardField(f, "_rendererTarget", &ColorModule::_rendererTarget, "rendererTarget");
    BindBlackboardField(f, "_materialIndex", &ColorModule::_materialIndex, "materialIndex");
    BindBlackboardField(f, "_colorPropertyPath", &ColorModule::_colorPropertyPath, "propertyPath");
    BindBlackboardField(f, "_colorOverride", &ColorModule::_colorOverride, "color");
    BindBlackboardField(f, "_gradientOverride", &ColorModule::_gradientOverride, "gradient");
  }

 protected:
  void Activate() override;

 private:
  static ColorModule* Make(TargetType targetType, const ColorAggregator& color, bool modifyOnlyAlpha);

  TargetType _targetType = TargetType::CanvasGroup;
  bool _modifyOnlyAlpha = false;
  engine::Ref<engine::Material> _materialTarget;
  bool _useGradient = false;
  bool _overrideColor = false;
  engine::Color _color = engine::Color::White();
  engine::Gradient _gradient;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroupTarget;
  engine::Ref<engine::ui::Graphic> _graphicTarget;
  engine::Ref<engine::Renderer> _rendererTarget;
  std::int32_t _materialIndex = 0;
  std::string _colorPropertyPath = COLOR_PROP;
  engine::Color _colorOverride = engine::Color::White();
  engine::Gradient _gradientOverride;
  // Run-time state.
  engine::Color _from;
  engine::Color _to;
  engine::MaterialPropertyBlock _materialPropertyBlock;
  int _colorPorpertyId = 0;
};

}  // namespace corvane::Tweening::Runtime
