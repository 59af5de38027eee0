// The analytics client's start in the game: it is initialised just before the start-up phases,
// as the publisher's start-up flow would have done before handing over to the scene flow, and
// with --analytics-log FILE it writes each event as a JSON line to FILE in the data folder
// (a relative FILE is taken from the data folder; the file is started afresh each run).
#pragma once

#include <filesystem>
#include <string>

namespace shopfloor {

// Empties the log file (when one is given), points the client at it and initialises the client.
// Returns the reason when the file cannot be written, and then changes nothing.
std::string StartAnalytics(const std::filesystem::path& dataFolder, const std::filesystem::path& file);

}  // namespace shopfloor
