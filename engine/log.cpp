/*
 * Passes each line through Write: first to the subscribers of Received, then either to the
 * innermost capture or to standard error. A capture ends the line's way there, so quiet mode and
 * the console format affect only what would be printed. Nested captures form a stack, linked by
 * their _outer pointers with g_capture at the top.
 */
#include "engine/log.h"

#include <cstdio>

#include "engine/object.h"
#include "engine/statics.h"

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
bool g_quiet = false;
struct ReceivedEvent {
  Event<const LogLine&> event;
};
Log::ConsoleFormat g_consoleFormat = nullptr;

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Message: return "";
    case LogType::Warning: return "warning: ";
    case LogType::Error: return "error: ";
    case LogType::Assert: return "assert: ";
    case LogType::Exception: return "exception: ";
  }
  return "";
}
}  // namespace

void Log::Write(LogType type, std::string_view text, const Object* context) {
  std::string ctx = context ? context->Name() : std::string();
  // Subscribers run before the line is captured or printed, so a line that a subscriber writes
  // itself lands ahead of this one.
  if (Received().HasSubscribers()) Received().Invoke(LogLine{type, std::string(text), ctx});
  if (g_capture) {
    g_capture->_lines.push_back({type, std::string(text), std::move(ctx)});
    return;
  }
  if (g_quiet && type == LogType::Message) return;
  std::string formatted;
  if (g_consoleFormat) {
    formatted = g_consoleFormat(text);
    if (formatted.empty()) return;
    // text now points into formatted, which has to live until the prints below are done.
    text = formatted;
  }
  if (ctx.empty())
    fmt::print(stderr, "{}{}\n", Prefix(type), text);
  else
    fmt::print(stderr, "{}{} [{}]\n", Prefix(type), text, ctx);
}

void Log::Message(std::string_view text, const Object* context) { Write(LogType::Message, text, context); }
void Log::Warning(std::string_view text, const Object* context) { Write(LogType::Warning, text, context); }
void Log::Error(std::string_view text, const Object* context) { Write(LogType::Error, text, context); }
void Log::Assert(bool condition, std::string_view text, const Object* context) {
  if (!condition) Write(LogType::Assert, text, context);
}
void Log::Exception(const std::exception& e, const Object* context) { Write(LogType::Exception, e.what(), context); }
void Log::SetQuiet(bool quiet) { g_quiet = quiet; }
Event<const LogLine&>& Log::Received() { return StaticState<ReceivedEvent>().event; }
void Log::SetConsoleFormat(ConsoleFormat format) { g_consoleFormat = format; }

LogCapture::LogCapture() : _outer(g_capture) { g_capture = this; }
// Captures must end in reverse order of creation: if the outer one went first, ending the inner
// one would set g_capture to a destroyed object.
LogCapture::~LogCapture() { g_capture = _outer; }

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  for (auto& l : _lines) out.push_back(l.text);
  return out;
}
std::vector<std::string> LogCapture::Texts(LogType type) const {
  std::vector<std::string> out;
  for (auto& l : _lines)
    if (l.type == type) out.push_back(l.text);
  return out;
}
// Compares whole texts: "lost" does not match the line "lost key".
bool LogCapture::Contains(std::string_view text) const {
  for (auto& l : _lines)
    if (l.text == text) return true;
  return false;
}

}  // namespace engine
