/*
 * Builds colour modules for five kinds of target and runs their fades. The short Get overloads go
 * through Make and then set the one target reference their kind needs, while the full form fills
 * in everything itself. Activate must run before OnUpdate: it reads the start colour, settles the
 * goal and, for a property block, prepares the property id and block that the updates reuse.
 * _targetType selects the same target in both methods, so a new kind needs a case in each.
 */
#include "tweening/modules/color_module.h"

#include "engine/render/shader.h"
#include "tweening/modules/tween_module_types.h"
#include "engine/fields_json.h"

namespace corvane::Tweening::Runtime {

TWEEN_REGISTER_MODULE(ColorModule, "ColorModule");

ColorModule* ColorModule::Get(engine::Color color, const engine::Gradient* gradient, TargetType targetType,
                              bool modifyOnlyAlpha, engine::ui::CanvasGroup* canvasGroupTarget,
                              engine::ui::Graphic* graphicTarget, engine::Material* materialTarget,
                              engine::Renderer* rendererTarget, engine::Renderer* propertyBlockTarget,
                              int materialIndex, const std::string& propertyPath) {
  ColorModule* m = GetInstance();
  m->_color = color;
  m->_useGradient = gradient != nullptr;
  // Without a gradient _gradient keeps its former value, which is harmless because OnUpdate reads
  // it only when _useGradient is set.
  if (gradient) m->_gradient = *gradient;
  m->_overrideColor = false;
  m->_targetType = targetType;
  m->_modifyOnlyAlpha = modifyOnlyAlpha;
  m->_canvasGroupTarget = canvasGroupTarget;
  m->_graphicTarget = graphicTarget;
  m->_materialTarget = materialTarget;
  // Both renderer kinds share one field, so only the argument that matches targetType is kept and
  // the other is ignored.
  m->_rendererTarget = targetType == TargetType::PropertyBlock ? propertyBlockTarget : rendererTarget;
  m->_materialIndex = materialIndex;
  m->_colorPropertyPath = propertyPath;
  return m;
}

ColorModule* ColorModule::Make(TargetType targetType, const ColorAggregator& color, bool modifyOnlyAlpha) {
  ColorModule* m = GetInstance();
  m->_targetType = targetType;
  m->_color = color.Color();
  const engine::Gradient* gradient = color.GetGradientIfPossible();
  m->_useGradient = gradient != nullptr;
  if (gradient) m->_gradient = *gradient;
  m->_modifyOnlyAlpha = modifyOnlyAlpha;
  return m;
}

ColorModule* ColorModule::Get(engine::ui::CanvasGroup* target, float alpha) {
  // The zero red, green and blue are mere filler, since only the alpha is ever written to a group.
  ColorModule* m = Make(TargetType::CanvasGroup, ColorAggregator(engine::Color(0, 0, 0, alpha)), true);
  m->_canvasGroupTarget = target;
  return m;
}

ColorModule* ColorModule::Get(engine::ui::Graphic* target, const ColorAggregator& color, bool modifyOnlyAlpha) {
  ColorModule* m = Make(TargetType::Graphic, color, modifyOnlyAlpha);
  m->_graphicTarget = target;
  return m;
}

ColorModule* ColorModule::Get(engine::Material* target, const ColorAggregator& color, bool modifyOnlyAlpha) {
  ColorModule* m = Make(TargetType::Material, color, modifyOnlyAlpha);
  m->_materialTarget = target;
  return m;
}

ColorModule* ColorModule::Get(engine::Renderer* target, const ColorAggregator& color, bool modifyOnlyAlpha) {
  ColorModule* m = Make(TargetType::Renderer, color, modifyOnlyAlpha);
  m->_rendererTarget = target;
  return m;
}

ColorModule* ColorModule::Get(engine::Renderer* target, const ColorAggregator& color,
                              const std::string& colorProprtyPath, int materialIndex, bool modifyOnlyAlpha) {
  ColorModule* m = Make(TargetType::PropertyBlock, color, modifyOnlyAlpha);
  m->_rendererTarget = target;
  m->_colorPropertyPath = colorProprtyPath;
  m->_materialIndex = materialIndex;
  return m;
}

void ColorModule::Activate() {
  switch (_targetType) {
    case TargetType::CanvasGroup:
      // A group has no colour to read, only an alpha, so the setting is forced here for modules
      // that did not come from the group's Get overload.
      _modifyOnlyAlpha = true;
      _from = engine::Color(0, 0, 0, _canvasGroupTarget->Alpha());
      break;
    case TargetType::Graphic: _from = _graphicTarget->GetColor(); break;
    case TargetType::Material: _from = _materialTarget->GetColor(); break;
    case TargetType::Renderer: _from = _rendererTarget->GetMaterial()->GetColor(); break;
    case TargetType::PropertyBlock: {
      // An empty property name falls back to "_Color" before the id is looked up.
      if (_colorPropertyPath.empty()) _colorPropertyPath = COLOR_PROP;
      _colorPorpertyId = engine::Shader::PropertyToID(_colorPropertyPath);
      engine::Renderer& r = *_rendererTarget;
      if (r.HasPropertyBlock()) {
        // Starts from the renderer's present block, so a colour set there earlier is the start
        // rather than the material's own.
        r.GetPropertyBlock(_materialPropertyBlock, _materialIndex);
        _from = _materialPropertyBlock.GetColor(_colorPorpertyId);
      } else {
        _from = r.SharedMaterials().at(static_cast<std::size_t>(_materialIndex))->GetColor(_colorPorpertyId);
      }
      break;
    }
  }
  // The override replaces _color itself, so this has to come before _to is taken from it. An
  // override gradient is chosen in OnUpdate instead.
  if (_overrideColor) _color = _colorOverride;
  _to = _color;
}

void ColorModule::OnUpdate(float p) {
  // With a gradient the start colour and _to play no part in the blend. Without one the blend is
  // unclamped: alpha 1 to 0 gives 0.75 at progress 0.25 and -0.1 at 1.1.
  const engine::Color c = _useGradient ? (_overrideColor ? _gradientOverride : _gradient).Evaluate(p)
                                       : engine::Color::LerpUnclamped(_from, _to, p);
  const engine::Color out = _modifyOnlyAlpha ? engine::Color(_from.r, _from.g, _from.b, c.a) : c;
  switch (_targetType) {
    case TargetType::CanvasGroup: _canvasGroupTarget->SetAlpha(out.a); break;
    case TargetType::Graphic: _graphicTarget->SetColor(out); break;
    case TargetType::Material: _materialTarget->SetColor(out); break;
    case TargetType::Renderer: _rendererTarget->GetMaterial()->SetColor(out); break;
    case TargetType::PropertyBlock:
      _materialPropertyBlock.SetColor(_colorPorpertyId, out);
      // Changing the block alone does not reach the renderer, so it is handed over again on every
      // update.
      _rendererTarget->SetPropertyBlock(&_materialPropertyBlock, _materialIndex);
      break;
  }
}

void ColorModule::Dispose() {
  // CopyValuesTo leaves the block out, so the pool's reset would not empty it. Clearing comes
  // first because the base call gives the instance up for reuse.
  _materialPropertyBlock.Clear();
  TweenModule<ColorModule>::Dispose();
}

// The pool also calls this on a default instance to reset a returned module, so a setting left out
// here would carry over to the next user. The start colour, goal and property id are omitted
// because Activate sets them as needed.
void ColorModule::CopyValuesTo(ColorModule& to) const {
  to._targetType = _targetType;
  to._modifyOnlyAlpha = _modifyOnlyAlpha;
  to._materialTarget = _materialTarget;
  to._useGradient = _useGradient;
  to._overrideColor = _overrideColor;
  to._color = _color;
  to._gradient = _gradient;
  to._canvasGroupTarget = _canvasGroupTarget;
  to._graphicTarget = _graphicTarget;
  to._rendererTarget = _rendererTarget;
  to._materialIndex = _materialIndex;
  to._colorPropertyPath = _colorPropertyPath;
  to._colorOverride = _colorOverride;
  to._gradientOverride = _gradientOverride;
}

}  // namespace corvane::Tweening::Runtime
