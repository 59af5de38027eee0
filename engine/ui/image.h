// A picture in a rectangle, optionally filled only in part (progress bars and radial timers).
// The picture is named by a sprite id (a picture in the content, or empty for a plain
// rectangle of the colour).
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Filled = 1 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    Graphic::DeclareFields(f);
    f.Add("sprite", &Image::_sprite)
        .Add("type", &Image::_type)
        .Add("fillMethod", &Image::_fillMethod)
        .Add("fillOrigin", &Image::_fillOrigin)
        .Add("fillAmount", &Image::_fillAmount)
        .Add("fillClockwise", &Image::_fillClockwise);
  }

  const std::string& Sprite() const { return _sprite; }
  void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
  Type GetType() const { return _type; }
  void SetType(Type type) { _type = type; }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right,
  // 2 top, 3 left.
  int FillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { _fillOrigin = origin; }
  // 0 to 1; only drawn in part when the type is Filled.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool v) { _fillClockwise = v; }

 private:
  std::string _sprite;
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  int _fillOrigin = 0;
  float _fillAmount = 1.0f;
  bool _fillClockwise = true;
};

}  // namespace engine::ui
