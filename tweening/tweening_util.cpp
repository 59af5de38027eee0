/*
 * Formats diagnostics into prefixed lines for the engine's log; exceptions are joined to their
 * message first, then take the same path.
 */
#include "tweening/tweening_util.h"

#include <fmt/format.h>

#include <string>

namespace corvane::Tweening::Runtime {

void TweeningUtil::Log(std::string_view message, engine::LogType logType) {
  engine::Log::Write(logType, fmt::format("{0}: {1}", PREFIX, message));
}

void TweeningUtil::LogExceptionWithMessage(const std::exception& exception, std::string_view message) {
  // Copied into a std::string because a string_view cannot be joined with +.
  Log(std::string(message) + exception.what(), engine::LogType::Message);
}

}  // namespace corvane::Tweening::Runtime
