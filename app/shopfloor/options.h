// Command-line options of the game executable.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace shopfloor {

// The content folder of the source tree this executable was built from, so that the game
// finds its content wherever it is started.
std::filesystem::path DefaultContentFolder();

struct Options {
  bool headless = false;
  bool bot = false;
  bool botTrace = false;    // the autopilot prints each goal it chooses
  bool debugPanel = false;  // start with the debug panel shown
  std::optional<double> seconds;  // stop after this much game time (unscaled)
  std::optional<int> frames;      // stop after this many frames
  std::filesystem::path dataDir;  // empty: the default persistent data folder
  std::filesystem::path content = DefaultContentFolder();
  std::filesystem::path screenshot;  // empty: none
  std::filesystem::path analyticsLog;  // empty: none; else a file in the data folder
  std::optional<std::uint32_t> seed;   // seeds the run's random numbers and identities
  std::filesystem::path report;        // empty: no economy report
  std::string scene;                 // empty: the scene of build index 0
  // --drag X0,Y0,X1,Y1[,SECONDS]: a scripted finger (window units, top-left origin).
  std::optional<std::array<double, 5>> drag;
  int width = 0;  // 0: fit the display (window_size.h)
  int height = 0;
  bool help = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty on success
};

// args excludes the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace shopfloor
