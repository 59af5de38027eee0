// Diagnostics of the tweening package: every line it writes reads "TWEENING: <message>".
#pragma once

#include <exception>
#include <string_view>

#include "engine/log.h"

namespace corvane::Tweening::Runtime {

class TweeningUtil {
 public:
  static constexpr const char* PREFIX = "TWEENING";

  static void Log(std::string_view message, engine::LogType logType = engine::LogType::Message);
  // The message followed directly by the exception's text, at message level.
  static void LogExceptionWithMessage(const std::exception& exception, std::string_view message);
};

}  // namespace corvane::Tweening::Runtime
