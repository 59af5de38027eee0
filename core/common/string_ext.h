// Rich-text markup for log lines. All share one text builder: results are built one at a
// time, on the main thread.
#pragma once

#include <string>
#include <string_view>

#include "engine/math.h"

namespace corvane::Common::Runtime {

class StringExt {
 public:
  static std::string Bold(std::string_view str);
  static std::string Italic(std::string_view str);
  static std::string Size(std::string_view str, int size);
  static std::string Color(std::string_view str, std::string_view color);
  // "#rrggbb": each channel clamped to 0..1, times 255, rounded half to even; alpha dropped.
  static std::string Color(std::string_view str, const engine::Color& color);
  static std::string Green(std::string_view str) { return Color(str, "#00ff00"); }
  static std::string Red(std::string_view str) { return Color(str, "#ff0000"); }
  static std::string Blue(std::string_view str) { return Color(str, "#0000ff"); }
  static std::string Yellow(std::string_view str) { return Color(str, "#ffeb04"); }
  static std::string Magenta(std::string_view str) { return Color(str, "#ff00ff"); }
  static std::string Orange(std::string_view str) { return Color(str, "#ff8000"); }
  static std::string Cyan(std::string_view str) { return Color(str, "#00ffff"); }
};

}  // namespace corvane::Common::Runtime
