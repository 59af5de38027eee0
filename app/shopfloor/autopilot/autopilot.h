// The autopilot of --bot: it plays the store as a person at the desktop window would, through
// the arrow keys. Before each frame it reads the store (store_view.h), keeps or chooses a goal
// (goal.h) and holds the keys that walk the player toward the goal's zone (walk.h); standing in
// the zone, it lets the zone do its work (items move, the desk packs, the spot drains the
// balance) until the goal is done or nothing has changed for STALL_SECONDS. It never moves
// an object or calls a gameplay operation: what it can do, a player can. Once a level
// completes, the next one loads by its last purchase and the autopilot plays it the same way.
//
// Decision: the arrow keys, not a scripted drag of the on-screen stick. Both reach the player
// through the same Joystick component, which PlayerMovement reads; the keys give the exact
// direction with no dependence on the screen size, the canvas scale or where the floating
// stick's base lands, so a headless run (no window) and a windowed one steer alike, and a
// press can never land on a button of the overlay instead of the stick. Walking at full speed
// is all the store needs: every zone is wider than what one frame's walk overshoots.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/shopfloor/autopilot/goal.h"
#include "app/shopfloor/autopilot/store_view.h"
#include "app/shopfloor/autopilot/walk.h"
#include "engine/object.h"

namespace shopfloor {

class Autopilot {
 public:
  static constexpr double STALL_SECONDS = 2.0;  // standing in a zone where nothing changes
  static constexpr double GOAL_SECONDS = 90.0;  // a goal taking longer is given up
  // The store is read in full every SCAN_FRAMES frames (and whenever a goal is chosen); the
  // player's place every frame.
  static constexpr int SCAN_FRAMES = 6;

  // log: where each new goal is described (null: nowhere).
  explicit Autopilot(std::ostream* log = nullptr);
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // Before each frame, with the game time so far: reads the store and writes the keys.
  void BeforeFrame(double seconds);

  std::int64_t GoalsChosen() const { return _goalsChosen; }

 private:
  struct Progress {
    std::size_t stack = 0;
    long long balance = 0;
    int count = 0;
    bool present = false;
    bool ready = false;
    bool operator==(const Progress&) const = default;
  };

  Progress ProgressOf() const;
  // Sets each shelf's shortFor from when its shortage began, as seen by the scans.
  void CountShortages(double seconds);
  bool IsDone(const Progress& progress, double now) const;
  void Steer(double seconds);
  void Hold(const autopilot::Keys& keys);

  std::ostream* _log;
  autopilot::StoreView _view;
  autopilot::Goal _goal;
  bool _hasGoal = false;
  engine::Ref<engine::Object> _targetAlive;
  engine::Ref<engine::Object> _fetchedFor;  // where the carried goods were fetched for
  engine::Ref<engine::Object> _player;      // the movement the last scan found
  int _framesSinceScan = 0;
  double _goalSince = 0;
  double _arrivedAt = -1;
  double _changedAt = 0;
  Progress _last;
  autopilot::Keys _held;
  std::int64_t _goalsChosen = 0;
  struct ShortSince {
    const void* shelf = nullptr;
    double since = 0;
  };
  std::vector<ShortSince> _shortSince;  // the shelves short at the last scan, since when
  std::vector<ShortSince> _nextShortSince;
};

}  // namespace shopfloor
