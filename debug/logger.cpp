/*
 * Turns engine log lines into coloured console entries and keeps the newest ones in a bounded
 * list. The subscription exists between enable and disable, while entries already stored survive a
 * disable. Each accepted line is filtered by type, formatted with the current local time and
 * stored, then listeners are told to read the list again.
 */
#include "debug/logger.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/type_registration.h"

namespace corvane::Core::Runtime::Debugging {
namespace {
// Each type becomes one bit that OnLog can test against the capture mask; an unlisted value
// becomes None and so never passes.
LogTypeFilter FlagOf(engine::LogType type) {
  switch (type) {
    case engine::LogType::Error: return LogTypeFilter::Error;
    case engine::LogType::Assert: return LogTypeFilter::Assert;
    case engine::LogType::Warning: return LogTypeFilter::Warning;
    case engine::LogType::Message: return LogTypeFilter::Log;
    case engine::LogType::Exception: return LogTypeFilter::Exception;
  }
  return LogTypeFilter::None;
}
const char* ColourOf(engine::LogType type) {
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Assert:
    case engine::LogType::Exception: return "red";
    case engine::LogType::Warning: return "yellow";
    case engine::LogType::Message: return "white";
  }
  return "magenta";
}
const char* LetterOf(engine::LogType type) {
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception: return "E";
    case engine::LogType::Assert: return "A";
    case engine::LogType::Warning: return "W";
    case engine::LogType::Message: return "I";
  }
  return "";
}
std::string LocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // HH:MM:SS needs eight characters and a terminator, so 16 bytes are enough.
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}
}  // namespace

// An error "Disk full" at 09:15:00 without a trace gives <color=red>[09:15:00 E] "Disk full", a
// newline and </color>; the newline stays even when no trace follows.
std::string Logger::Format(engine::LogType type, const std::string& message, const std::string& stackTrace,
                           bool withStackTrace, const std::string& time) {
  return fmt::format("<color={0}>[{1} {2}] \"{3}\"\n{4}</color>", ColourOf(type), time, LetterOf(type), message,
                     withStackTrace ? stackTrace : std::string());
}

void Logger::OnEnable() { _received = engine::Log::Received().Subscribe<&Logger::OnLog>(this); }
void Logger::OnDisable() { _received.Release(); }

void Logger::Clear() {
  _logs.clear();
  onLogUpdate.Invoke();
}

void Logger::OnLog(const engine::LogLine& line) {
  if ((static_cast<std::int32_t>(_captureLogsFromCategory) & static_cast<std::int32_t>(FlagOf(line.type))) == 0)
    return;
  std::string entry = Format(line.type, line.text, std::string(), _logStacktrace, LocalTime());
  // With a limit of 100, the 101st entry pushes out the first and the size stays 100. With a limit
  // of 0 and an empty list nothing is stored, yet listeners are still notified.
  if (static_cast<std::int32_t>(_logs.size()) < _maxLogsCount) {
    _logs.push_back(std::move(entry));
  } else if (!_logs.empty()) {
    _logs.erase(_logs.begin());
    _logs.push_back(std::move(entry));
  }
  onLogUpdate.Invoke();
}

ENGINE_REGISTER_TYPE(Logger, "Logger");

}  // namespace corvane::Core::Runtime::Debugging
