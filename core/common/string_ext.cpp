/*
 * Wraps text in rich-text tags through one static buffer, which is cleared at the start of each
 * call. Nothing locks the buffer, so calls must not overlap.
 */
#include "core/common/string_ext.h"

#include <cmath>

#include <fmt/format.h>

namespace corvane::Common::Runtime {
namespace {
std::string& Builder() {
  static std::string builder;
  return builder;
}

std::string Wrap(std::string_view open, std::string_view str, std::string_view close) {
  std::string& b = Builder();
  b.clear();
  b.append(open).append(str).append(close);
  // Returns a copy, so the next call cannot change a text already handed out.
  return b;
}

// 0.5 gives 127.5, which rounds to the even 128 in the default rounding mode and prints as 80.
int Channel(float v) { return static_cast<int>(std::nearbyint(engine::Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

std::string StringExt::Bold(std::string_view str) { return Wrap("<b>", str, "</b>"); }
std::string StringExt::Italic(std::string_view str) { return Wrap("<i>", str, "</i>"); }

std::string StringExt::Size(std::string_view str, int size) {
  std::string open = "<size=" + std::to_string(size) + ">";
  return Wrap(open, str, "</size>");
}

std::string StringExt::Color(std::string_view str, std::string_view color) {
  std::string open = "<color=" + std::string(color) + ">";
  return Wrap(open, str, "</color>");
}

std::string StringExt::Color(std::string_view str, const engine::Color& color) {
  return Color(str, fmt::format("#{:02x}{:02x}{:02x}", Channel(color.r), Channel(color.g), Channel(color.b)));
}

}  // namespace corvane::Common::Runtime
