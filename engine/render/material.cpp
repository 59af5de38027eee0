/*
 * Routes colours by shader property identifier: the main colour has its own field, the others
 * share a keyed set, and names are turned into identifiers first.
 */
#include "engine/render/material.h"

#include "engine/render/shader.h"
#include "engine/type_registration.h"

namespace engine {

// The main colour counts as present even when nobody has set it.
bool Material::HasProperty(int id) const { return id == Shader::MainColorId() || _colors.Has(id); }
bool Material::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

// A property that was never set reads as clear (0, 0, 0, 0).
Color Material::GetColor(int id) const { return id == Shader::MainColorId() ? _color : _colors.Get(id); }
Color Material::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }

void Material::SetColor(int id, Color c) {
  if (id == Shader::MainColorId())
    _color = c;
  else
    _colors.Set(id, c);
}
void Material::SetColor(std::string_view name, Color c) { SetColor(Shader::PropertyToID(name), c); }

std::unique_ptr<Material> Material::Clone() const {
  auto copy = std::make_unique<Material>();
  copy->SetName(Name() + " (Instance)");
  copy->_color = _color;
  copy->_colors = _colors;
  return copy;
}

ENGINE_REGISTER_TYPE(Material, "Material");

}  // namespace engine
