// How the game's log lines read on the desktop console: rich-text markup (<b>, <color=...>,
// ...) meant for the in-game text elements is taken out, and a message of several lines prints
// without its empty lines. The log itself keeps the exact texts; only the console's copy changes.
#pragma once

#include <string>
#include <string_view>

namespace shopfloor {

// Removes the tags b, i, u, s, color, size, mark, sup and sub (opening, with an "=value", and
// closing); anything else between angle brackets stays, so "<none>" or "a < b" are untouched.
// Drops lines that are empty or only spaces and the spaces that end a line.
std::string ConsoleText(std::string_view text);

}  // namespace shopfloor
