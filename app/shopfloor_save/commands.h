// The two commands of shopfloor-save. Failures that stop a command are thrown as ToolError
// (one line, exit 1); check reports each file on its own line.
#pragma once

#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "app/shopfloor_save/game_content.h"

namespace shopfloor_save {

class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DumpOptions {
  bool raw = false;
};

// The file as JSON (the stream reader alone, so any well-formed stream shows).
void Dump(const std::filesystem::path& file, const DumpOptions& options, const GameContent* content, std::ostream& out);
// One line per file below the folder: "ok", "damaged" (the stream cannot be read) or
// "refused" (it reads, but the game would not load it); returns the exit code.
int Check(const std::filesystem::path& folder, const GameContent* content, std::ostream& out);

}  // namespace shopfloor_save
