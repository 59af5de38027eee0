#include "app/shopfloor/console_text.h"

#include <array>

namespace shopfloor {
namespace {

constexpr std::array<std::string_view, 9> TAGS = {"b", "i", "u", "s", "color", "size", "mark", "sup", "sub"};

// Length of the markup tag that starts text, or 0 when text does not start with one.
std::size_t TagLength(std::string_view text) {
  if (text.size() < 3 || text[0] != '<') return 0;
  std::size_t close = text.find('>');
  if (close == std::string_view::npos) return 0;
  std::string_view inside = text.substr(1, close - 1);
  if (!inside.empty() && inside[0] == '/') inside.remove_prefix(1);
  std::string_view name = inside.substr(0, inside.find('='));
  bool valueAllowed = name.size() < inside.size();
  for (std::string_view tag : TAGS) {
    if (name != tag) continue;
    // Only an opening tag carries a value; "</b=x>" is not markup.
    if (valueAllowed && text[1] == '/') return 0;
    return close + 1;
  }
  return 0;
}

void TrimEnd(std::string& line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
}

}  // namespace

std::string ConsoleText(std::string_view text) {
  std::string out, line;
  auto endLine = [&] {
    TrimEnd(line);
    if (line.empty()) return;
    if (!out.empty()) out += '\n';
    out += line;
    line.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    if (std::size_t tag = TagLength(text.substr(i))) {
      i += tag;
    } else if (text[i] == '\n') {
      endLine();
      ++i;
    } else {
      line += text[i++];
    }
  }
  endLine();
  return out;
}

}  // namespace shopfloor
