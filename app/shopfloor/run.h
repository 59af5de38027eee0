// One run of the game: the engine driver with the content, start-up, then frames until a
// limit, the window's close button or a quit signal ends it; then the application's quit.
//
// Before anything starts, the content folder must exist and the data folder must be writable
// (data_folder.h); either failing is one line on the error stream and exit code 1.
//
// Decisions: the windowed run steps with the wall-clock delta (clamped) and holds the game's
// target frame rate (vsync when it sets none); the headless run steps fixed 1/60 s frames
// (1/target when the game sets a target). Bounded by --seconds or --frames it steps as fast as
// it can, so timed runs finish quickly and repeat exactly; unbounded, only the user ends it, so
// it holds the steps to the wall clock (real_time_pacer.h) instead of racing through hours of
// game time and autosaves. --seconds counts unscaled game time, so a paused game still ends.
// The log's lines reach the console without rich-text markup (console_text.h).
//
// --seed seeds the driver before the content loads (engine/driver.h). --report FILE writes the
// economy report (economy_report.h) when the frame loop ends, whatever ended it (a limit, the
// window, a signal or a broken invariant); a missing folder for it is refused before the run
// starts. The autopilot's run checks the economy invariants every game minute
// (invariant_watch.h); the first check that finds one broken ends the run: the broken
// invariants go to the error stream (after the report is written) and the exit code is 3.
#pragma once

#include <ostream>

#include "app/shopfloor/options.h"

namespace shopfloor {

// Returns the process exit code.
int Run(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace shopfloor
