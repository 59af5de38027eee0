// The console list's rows as the debug panel shows them: each row's text as the console prints
// it (console_text.h: no markup, no empty lines) and where it starts, in lines. A log entry
// ends with its stack trace line and the closing markup; with no stack trace that last line is
// empty, so the rows are measured by what is shown rather than by the entry's own line breaks.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace corvane::Core::Runtime::Debugging {
class ListView;
}

namespace shopfloor {

class ConsoleRows {
 public:
  // Measures the list's rows again when it changed since the last call.
  void Update(const corvane::Core::Runtime::Debugging::ListView& list);

  std::size_t Count() const { return _texts.size(); }
  const std::string& Text(std::size_t row) const { return _texts[row]; }
  // Lines above the row (Count() for the end of the list).
  float Top(std::size_t row) const { return static_cast<float>(_tops[row]); }
  float TotalLines() const { return static_cast<float>(_tops.back()); }
  // The rows [first, last) that show in a viewport of height lines scrolled by scroll lines.
  std::pair<std::size_t, std::size_t> Visible(float scroll, float height) const;

 private:
  std::vector<std::string> _texts;
  std::vector<std::size_t> _tops{0};
  int _version = -1;
};

}  // namespace shopfloor
