// Authored lists of bools: std::vector<bool> hands out proxies, so it gets its own loader.
#pragma once

#include <vector>

#include "engine/fields.h"

template <>
struct engine::FieldTraits<std::vector<bool>> {
  static void Load(std::vector<bool>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array");
    std::vector<bool> out;
    for (std::size_t i = 0; i < j.size(); ++i) {
      PathScope scope(ctx, std::to_string(i));
      bool b = false;
      FieldTraits<bool>::Load(b, j[i], ctx);
      out.push_back(b);
    }
    v = std::move(out);
  }
  static void Copy(std::vector<bool>& dst, const std::vector<bool>& src, CopyContext&) { dst = src; }
  static Json Show(const std::vector<bool>& v) {
    Json out = Json::array();
    for (bool b : v) out.push_back(b);
    return out;
  }
};
