// Keeps the latest engine log lines as formatted console entries while enabled:
// "<color=yellow>[14:03:07 W] \"message\"\n</color>", at most _maxLogsCount, oldest dropped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/log.h"

namespace corvane::Core::Runtime::Debugging {

enum class LogTypeFilter : std::int32_t { None = 0, Log = 1, Warning = 2, Error = 4, Assert = 8, Exception = 16, All = 31 };

class Logger : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_captureLogsFromCategory", &Logger::_captureLogsFromCategory)
        .Add("_maxLogsCount", &Logger::_maxLogsCount)
        .Add("_logStacktrace", &Logger::_logStacktrace);
  }

  std::size_t CurrentLogsCount() const { return _logs.size(); }
  const std::vector<std::string>& Logs() const { return _logs; }
  void Clear();
  // The console entry of one line, with the given local time text.
  static std::string Format(engine::LogType type, const std::string& message, const std::string& stackTrace,
                            bool withStackTrace, const std::string& time);
  void SetCaptureFilter(LogTypeFilter filter) { _captureLogsFromCategory = filter; }
  void SetMaxLogsCount(std::int32_t count) { _maxLogsCount = count; }

  engine::Event<> onLogUpdate;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLog(const engine::LogLine& line);

  LogTypeFilter _captureLogsFromCategory = LogTypeFilter::All;
  std::int32_t _maxLogsCount = 100;
  bool _logStacktrace = true;
  std::vector<std::string> _logs;
  engine::Subscription _received;
};

}  // namespace corvane::Core::Runtime::Debugging
