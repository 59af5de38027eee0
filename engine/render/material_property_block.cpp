/*
 * Turns each property name into its shader identifier and calls the identifier overload, so both
 * ways reach the same stored entry.
 */
#include "engine/render/material_property_block.h"

#include "engine/render/shader.h"

namespace engine {

bool MaterialPropertyBlock::HasColor(std::string_view name) const { return HasColor(Shader::PropertyToID(name)); }
Color MaterialPropertyBlock::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
void MaterialPropertyBlock::SetColor(std::string_view name, Color c) { SetColor(Shader::PropertyToID(name), c); }

}  // namespace engine
