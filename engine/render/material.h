// Materials: the look of a renderer. Only colours matter to this engine's simple lit
// shading: the main colour ("_Color", authored as "color") and any further named colour
// properties set from code. A material is a data asset shared by every renderer that uses
// it; a renderer makes its own copy when code asks for its own material.
#pragma once

#include <memory>
#include <string_view>

#include "engine/asset.h"
#include "engine/fields.h"
#include "engine/render/color_properties.h"

namespace engine {

class Material : public Asset {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("color", &Material::_color);
  }

  Color GetColor() const { return _color; }
  void SetColor(Color c) { _color = c; }
  // Named properties; "_Color" is the main colour.
  bool HasProperty(int id) const;
  bool HasProperty(std::string_view name) const;
  Color GetColor(int id) const;
  Color GetColor(std::string_view name) const;
  void SetColor(int id, Color c);
  void SetColor(std::string_view name, Color c);

  // A copy with the same properties, named "<name> (Instance)".
  std::unique_ptr<Material> Clone() const;

 private:
  Color _color = Color::White();
  ColorProperties _colors;  // every named colour except the main one
};

}  // namespace engine
