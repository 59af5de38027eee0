// shopfloor-save: shows and checks save files.
//
//   shopfloor-save dump [--raw] [--content DIR] FILE   the file as JSON
//   shopfloor-save check [--content DIR] FOLDER        one line per file: "ok", "damaged"
//                                                      (unreadable) or "refused" (the game
//                                                      would not load it); exit 1 if any
//
// check reads each file the way the game does: the stream reader, the binder with the
// game's allow-list (every library of the game is linked), then the saveable of the file's
// save ID from the content. dump shows any well-formed stream, with data model and member
// names from the content. Every failure is one line "shopfloor-save: <what>" on stderr with
// exit 1; a wrong command line says what is wrong, then the usage, with exit 2.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/shopfloor_save/commands.h"
#include "engine/log.h"

namespace {
using namespace shopfloor_save;

constexpr const char* USAGE =
    "usage: shopfloor-save dump [--raw] [--content DIR] FILE\n"
    "       shopfloor-save check [--content DIR] FOLDER\n"
    "       shopfloor-save --help\n"
    "dump shows a save file as JSON (--raw: library names in full); check tells for each file of a\n"
    "save folder whether the game will load it. DIR is the game's content (default: $SHOPFLOOR_CONTENT,\n"
    "else the content folder found beside the program), for the names of data model members and\n"
    "the saveables a check reads the files into.\n";

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CommandLine {
  std::string command;
  std::string target;
  std::string content;
  bool raw = false;
  bool help = false;
};

CommandLine Parse(const std::vector<std::string>& args) {
  CommandLine c;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      c.help = true;
    } else if (a == "--raw") {
      c.raw = true;
    } else if (a == "--content") {
      if (i + 1 >= args.size()) throw UsageError("--content needs a folder");
      c.content = args[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      throw UsageError("unknown option " + a);
    } else if (c.command.empty()) {
      c.command = a;
    } else if (c.target.empty()) {
      c.target = a;
    } else {
      throw UsageError("one " + std::string(c.command == "check" ? "folder" : "file") + " at a time (" + a + " is one more)");
    }
  }
  if (c.help) return c;
  if (c.command.empty()) throw UsageError("no command given");
  if (c.command != "dump" && c.command != "check") throw UsageError("unknown command '" + c.command + "'");
  if (c.target.empty()) throw UsageError(c.command == "dump" ? "dump needs a save file" : "check needs a save folder");
  if (c.raw && c.command != "dump") throw UsageError("--raw is an option of dump");
  return c;
}

int Run(const CommandLine& c) {
  engine::Log::SetQuiet(true);
  std::optional<GameContent> content;
  if (auto folder = FindContentFolder(c.content)) {
    try {
      content = LoadGameContent(*folder);
    } catch (const std::exception& e) {
      throw ToolError(std::string("the content could not be loaded: ") + e.what());
    }
  }
  const GameContent* known = content ? &*content : nullptr;
  if (c.command == "dump") {
    Dump(c.target, DumpOptions{c.raw}, known, std::cout);
    return 0;
  }
  int code = Check(c.target, known, std::cout);
  if (!known) std::cout << "(no content folder: the files were checked against the allow-list, not the game's saveables)\n";
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine c;
  try {
    c = Parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::cerr << "shopfloor-save: " << e.what() << "\n" << USAGE;
    return 2;
  }
  if (c.help) {
    std::cout << USAGE;
    return 0;
  }
  try {
    return Run(c);
  } catch (const std::exception& e) {
    std::cerr << "shopfloor-save: " << e.what() << "\n";
    return 1;
  }
}
