// The persistent data folder of a run (the saves live under it): --data-dir, else the engine's
// default, $XDG_DATA_HOME/shopfloor or ~/.local/share/shopfloor. It is made ready before the
// game starts, so a folder that cannot hold saves stops the start instead of failing at each
// save while the run goes on.
#pragma once

#include <filesystem>
#include <string>

namespace shopfloor {

// The folder a run uses: the given one, else the default.
std::filesystem::path DataFolder(const std::filesystem::path& option);

// Creates the folder when missing and checks that a file can be created in it. Empty when the
// folder is ready, else the reason ("data folder X is not usable: Not a directory").
std::string PrepareDataFolder(const std::filesystem::path& folder);

}  // namespace shopfloor
