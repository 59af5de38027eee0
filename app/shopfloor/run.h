// One run of the game: the engine driver with the content, start-up, then frames until a
// limit, the window's close button or a quit signal ends it; then the application's quit.
//
// Decisions: the windowed run steps with the wall-clock delta (clamped) and holds the game's
// target frame rate (vsync when it sets none); the headless run steps fixed 1/60 s frames
// (1/target when the game sets a target) as fast as it can, so timed runs finish quickly and
// repeat exactly. --seconds counts unscaled game time, so a paused game still ends.
#pragma once

#include <ostream>

#include "app/shopfloor/options.h"

namespace shopfloor {

// Returns the process exit code.
int Run(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace shopfloor
