/*
 * Checks the folders, then builds the driver and, unless headless, the window, and runs the frame
 * loop. A frame settles its delta, lets the scripted input act, steps the driver, counts the time
 * and only then draws, samples and checks. The game time counted in Limits is the clock that the
 * helpers are given. Signals, the game's own quit request and a broken invariant end the loop
 * after a finished frame, while the window's quit leaves before the step. Problems inside the try
 * block are thrown and become one error line and exit code 1.
 */
#include "app/shopfloor/run.h"

#include <atomic>
#include <csignal>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "app/shopfloor/analytics_log.h"
#include "app/shopfloor/autopilot/autopilot.h"
#include "app/shopfloor/console_text.h"
#include "app/shopfloor/data_folder.h"
#include "app/shopfloor/debug_panel.h"
#include "app/shopfloor/economy_report.h"
#include "app/shopfloor/first_scene.h"
#include "app/shopfloor/frame_clock.h"
#include "app/shopfloor/invariant_watch.h"
#include "app/shopfloor/pointer_script.h"
#include "app/shopfloor/front_end.h"
#include "app/shopfloor/progress.h"
#include "app/shopfloor/real_time_pacer.h"
#include "engine/driver.h"
#include "engine/input.h"
#include "engine/log.h"

namespace shopfloor {
namespace {

constexpr float HEADLESS_DELTA = 1.0f / 60.0f;

// The handler does nothing but set this flag, as little else may be done in a signal handler. The
// loop reads it after a step, so the frame in progress is finished first.
std::atomic<bool> g_quitSignal{false};
extern "C" void OnQuitSignal(int) { g_quitSignal = true; }

// Installed before SDL starts, so SDL leaves them in place in the windowed run as well.
void InstallQuitSignals() {
  // A flag left set by an earlier run in the same process would end this one after its first
  // frame.
  g_quitSignal = false;
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
}

// The log prints through ConsoleText while a run lives.
struct ConsoleFormatScope {
  ConsoleFormatScope() { engine::Log::SetConsoleFormat(&ConsoleText); }
  ~ConsoleFormatScope() { engine::Log::SetConsoleFormat(nullptr); }
  ConsoleFormatScope(const ConsoleFormatScope&) = delete;
  ConsoleFormatScope& operator=(const ConsoleFormatScope&) = delete;
};

// Counts the frames and game time and compares them with the bounds. It keeps a reference to the
// options, which must outlive it.
class Limits {
 public:
  explicit Limits(const Options& o) : _o(o) {}
  void Count(float delta) {
    ++frames;
    seconds += delta;
  }
  bool Reached() const {
    // Either bound is enough, and an absent one is ignored. The 1e-9 lets a sum that rounding left
    // a hair short still count. With --seconds 1 and steps of 1/60, 59 frames make about 0.983 and
    // 60 frames reach the bound. A bound of 0 is reached before the first frame.
    return (_o.frames && frames >= *_o.frames) || (_o.seconds && seconds >= *_o.seconds - 1e-9);
  }
  int frames = 0;
  double seconds = 0;

 private:
  const Options& _o;
};

}  // namespace

int Run(const Options& o, std::ostream& out, std::ostream& err) {
  // The overloads that take an error code report a failed lookup as false instead of throwing,
  // which matters here because the try block has not begun.
  std::error_code ec;
  if (!std::filesystem::is_directory(o.content, ec)) {
    err << "shopfloor: content folder not found: " << o.content.string() << " (choose another with --content DIR)\n";
    return 1;
  }
  std::filesystem::path dataFolder = DataFolder(o.dataDir);
  if (std::string problem = PrepareDataFolder(dataFolder); !problem.empty()) {
    err << "shopfloor: " << problem << " (choose another with --data-dir DIR)\n";
    return 1;
  }
  // A bare file name has no parent path and goes to the current folder, so there is nothing to
  // check.
  if (!o.report.empty() && o.report.has_parent_path() && !std::filesystem::is_directory(o.report.parent_path(), ec)) {
    err << "shopfloor: the folder of the report does not exist: " << o.report.parent_path().string() << "\n";
    return 1;
  }
  InstallQuitSignals();
  // Declared outside the try block, so it outlives the driver: what is logged while the driver is
  // torn down still goes through ConsoleText.
  ConsoleFormatScope consoleFormat;
  // Headless without a bound, nothing would end the run but the user: it plays in real time.
  const bool paced = o.headless && !o.frames && !o.seconds;

  engine::DriverOptions driverOptions;
  driverOptions.content = o.content;
  driverOptions.dataDir = dataFolder;
  driverOptions.firstScene = o.scene.empty() ? FindFirstScene(o.content) : o.scene;
  driverOptions.seed = o.seed;
  try {
    // Declared before the window and the panel, so it is destroyed after them; the panel is built
    // on its world.
    engine::Driver driver(driverOptions);
    std::unique_ptr<FrontEnd> frontEnd;
    std::unique_ptr<DebugPanel> debugPanel;
    if (!o.headless) {
      debugPanel = std::make_unique<DebugPanel>(driver.GetWorld(), o.debugPanel);
      try {
        frontEnd = std::make_unique<FrontEnd>(o.width, o.height);
      } catch (const std::exception& e) {
        throw std::runtime_error(std::string(e.what()) + " (--headless runs without a window)");
      }
      frontEnd->SetDebugPanel(debugPanel.get());
      driver.GetWorld().onDraw.Add<&FrontEnd::Draw>(frontEnd.get());
    }
    if (std::string problem = StartAnalytics(dataFolder, o.analyticsLog); !problem.empty())
      throw std::runtime_error(problem + " (choose another with --analytics-log FILE)");
    // Game code may read the screen size from its first Awake.
    if (frontEnd) engine::PlatformInput::SetScreenSize(frontEnd->GetWindow().PixelWidth(), frontEnd->GetWindow().PixelHeight());
    driver.Start();
    // Start-up failures are only listed; the run goes on.
    for (const auto& failure : driver.StartupFailures()) err << "shopfloor: start-up failure: " << failure << "\n";
    out << fmt::format("shopfloor: started {}, scenes: {}\n", o.headless ? "headless" : "in a window", LoadedSceneNames());
    out << "shopfloor: saves go to " << (dataFolder / "saves").string() << "\n";
    if (!o.analyticsLog.empty()) out << "shopfloor: analytics events go to " << (dataFolder / o.analyticsLog).string() << "\n";
    if (paced) out << "shopfloor: running in real time until stopped (Ctrl+C); --seconds or --frames run a bounded game at full speed\n";
    out.flush();

    Limits limits(o);
    Progress progress(out);
    std::unique_ptr<Autopilot> autopilot = o.bot ? std::make_unique<Autopilot>(o.botTrace ? &out : nullptr) : nullptr;
    std::unique_ptr<InvariantWatch> invariants = o.bot ? std::make_unique<InvariantWatch>() : nullptr;
    // The window's debug panel plots the timeline the report writes: both share one sampler
    // (the window's only when the content has a balance to plot).
    const bool sampled = !o.report.empty() || (frontEnd && EconomyTimeline::ContentHasBalance());
    std::unique_ptr<EconomyTimeline> timeline = sampled ? std::make_unique<EconomyTimeline>() : nullptr;
    if (debugPanel) debugPanel->SetTimeline(timeline.get());
    // The timeline exists here, because a report path alone makes sampled true.
    std::unique_ptr<EconomyReport> report =
        o.report.empty() ? nullptr : std::make_unique<EconomyReport>(o.seed, *timeline);
    std::string broken;
    FrameClock clock;
    PointerScript pointerScript(o.drag);
    RealTimePacer pacer;
    bool quit = false, captured = false;
    engine::World& world = driver.GetWorld();
    while (!limits.Reached() && !quit) {
      float delta = HEADLESS_DELTA;
      // Read anew each frame, so a change made by the game takes effect on the next one.
      int target = engine::PlatformInput::TargetFrameRate();
      if (frontEnd) {
        WindowEvents events = frontEnd->PollEvents();
        if (events.focusChanged) world.SendFocus(events.focused);
        if (events.pauseChanged) world.SendPause(events.paused);
        // Leaves before the step, so this frame is not counted and no picture has been taken; the
        // code after the loop takes it.
        if (events.quit) break;
        frontEnd->GetWindow().SetVsync(target <= 0);
        clock.WaitForFrameRate(target);
        delta = clock.NextDelta();
        pointerScript.BeforeFrame(limits.seconds, frontEnd->GetWindow().PixelHeight(), frontEnd->GetWindow().PixelScale());
      } else if (target > 0) {
        // A target of 30 gives steps of 1/30 s, so 60 frames make 2 s of game time.
        delta = 1.0f / static_cast<float>(target);
      }
      if (paced) pacer.Wait(delta);
      // Gets the time before this step, while the AfterFrame calls below get the time after it.
      if (autopilot) autopilot->BeforeFrame(limits.seconds);
      driver.Step(delta);
      // Must come before the screenshot test below, which asks whether this very frame was the
      // last.
      limits.Count(delta);
      if (frontEnd) {
        if (limits.Reached() && !o.screenshot.empty()) {
          // Taken before Present, because the back buffer's content is undefined once it has been
          // swapped.
          std::string error = frontEnd->Screenshot(o.screenshot);
          if (!error.empty()) throw std::runtime_error(error);
          captured = true;
        }
        frontEnd->Present();
      }
      progress.AfterFrame(limits.seconds);
      if (timeline) timeline->AfterFrame(limits.seconds);
      if (invariants) broken = invariants->AfterFrame(limits.seconds);
      // The broken text is kept as well as ending the loop: the report records it, and it decides
      // the exit code.
      quit = g_quitSignal || world.QuitRequested() || !broken.empty();
    }
    // Ended by the window or a signal: draw the world once more for the picture.
    if (frontEnd && !o.screenshot.empty() && !captured) {
      frontEnd->Draw();
      std::string error = frontEnd->Screenshot(o.screenshot);
      if (!error.empty()) throw std::runtime_error(error);
    }
    if (!o.screenshot.empty()) out << "shopfloor: screenshot written to " << o.screenshot.string() << "\n";
    if (report) {
      report->SetInvariantsBroken(broken);
      if (std::string error = report->Write(o.report, limits.seconds, limits.frames); !error.empty())
        throw std::runtime_error(error);
      out << "shopfloor: economy report written to " << o.report.string() << "\n";
    }
    // Says "done" whenever a bound was reached, even if a signal arrived during that same frame.
    out << fmt::format("shopfloor: {} after {} frames, {:.2f} s of game time\n", limits.Reached() ? "done" : "quit",
                       limits.frames, limits.seconds);
    out.flush();
    driver.Quit();
    // The world holds a plain pointer to the front end, which is destroyed before the driver, so
    // it is taken off the event first.
    if (frontEnd) world.onDraw.Remove<&FrontEnd::Draw>(frontEnd.get());
    if (!broken.empty()) {
      err << broken;
      return 3;
    }
  } catch (const std::exception& e) {
    err << "shopfloor: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace shopfloor
