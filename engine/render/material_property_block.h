// Per-renderer overrides of material properties: a renderer drawn with a property block uses
// the block's colours where it has them, without touching the shared material. Blocks are
// values: Get copies the renderer's block out, Set copies a block in.
#pragma once

#include <string_view>

#include "engine/render/color_properties.h"

namespace engine {

class MaterialPropertyBlock {
 public:
  bool HasColor(int id) const { return _colors.Has(id); }
  bool HasColor(std::string_view name) const;
  // Clear (0, 0, 0, 0) when the block does not set id.
  Color GetColor(int id) const { return _colors.Get(id); }
  Color GetColor(std::string_view name) const;
  void SetColor(int id, Color c) { _colors.Set(id, c); }
  void SetColor(std::string_view name, Color c);
  void Clear() { _colors.Clear(); }
  bool IsEmpty() const { return _colors.Empty(); }

 private:
  ColorProperties _colors;
};

}  // namespace engine
