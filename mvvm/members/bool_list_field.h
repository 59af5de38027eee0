// Authored lists of bools: std::vector<bool> hands out proxies, so it gets its own loader.
#pragma once

#include <vector>

#include "engine/fields.h"

template <>
struct engine::FieldTraits<std::vector<bool>> {
  static void Load(std::vector<bool>& v, const Json& j, LoadContext& ctx);
  static void Copy(std::vector<bool>& dst, const std::vector<bool>& src, CopyContext&) { dst = src; }
  static Json Show(const std::vector<bool>& v);
};
