// The log: message, warning, error, assert and exception lines, each with an optional
// context object. Lines go to standard error unless a capture is active; tests capture
// them and compare the texts exactly.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"

namespace engine {

class Object;

enum class LogType { Message, Warning, Error, Assert, Exception };

struct LogLine {
  LogType type;
  std::string text;
  std::string context;  // name of the context object, empty when none
};

class Log {
 public:
  static void Message(std::string_view text, const Object* context = nullptr);
  static void Warning(std::string_view text, const Object* context = nullptr);
  static void Error(std::string_view text, const Object* context = nullptr);
  static void Assert(bool condition, std::string_view text, const Object* context = nullptr);
  static void Exception(const std::exception& e, const Object* context = nullptr);
  static void Write(LogType type, std::string_view text, const Object* context = nullptr);

  // Hides message lines from the console (warnings and worse still show). Captures see all.
  static void SetQuiet(bool quiet);

  // Raised for every line written, captured or not (the debug panel's console listens).
  static Event<const LogLine&>& Received();
  // Rewrites a line's text for the console (the desktop front-end strips rich-text markup);
  // a line that comes out empty is not printed. Null: the text as written. Captures always
  // see the text as written.
  using ConsoleFormat = std::string (*)(std::string_view text);
  static void SetConsoleFormat(ConsoleFormat format);
};

// Collects every log line written while it lives (captures nest; the innermost collects).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return _lines; }
  std::vector<std::string> Texts() const;
  std::vector<std::string> Texts(LogType type) const;
  bool Contains(std::string_view text) const;
  void Clear() { _lines.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> _lines;
  LogCapture* _outer;
};

}  // namespace engine
