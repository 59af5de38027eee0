/*
 * Turns the scanned store into arrow-key presses, one goal at a time. On a scan frame BeforeFrame
 * reads the store, ages the shelf shortages, compares the goal's progress with the last one seen,
 * replaces the goal if IsDone ends it, and then steers. On the frames between it only refreshes
 * the player's place and steers. Steer records the arrival and BeforeFrame the last change; IsDone
 * measures its waits from those two times.
 */
#include "app/shopfloor/autopilot/autopilot.h"

#include <ostream>

#include <fmt/format.h>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "game/characters/player/player_movement.h"
#include "game/customers/cash_desk.h"
#include "game/customers/cashed_amount_container.h"
#include "game/interactions/items_container.h"
#include "game/interactions/purchasing/purchasing_spot.h"

namespace shopfloor {
using namespace autopilot;

Autopilot::Autopilot(std::ostream* log) : _log(log) {}

// Releases the keys still held, so no press outlasts the autopilot.
Autopilot::~Autopilot() { Hold({}); }

Autopilot::Progress Autopilot::ProgressOf() const {
  Progress p;
  p.stack = _view.stack.size();
  p.balance = _view.balance;
  const engine::Component* target = _goal.target;
  // Discard and Wait have no target; they count as present, or IsDone would end them at once.
  if (!target) {
    p.present = true;
    return p;
  }
  for (const Container& c : _view.sources)
    if (c.container == target) p = {p.stack, p.balance, c.count, true, false};
  // A shelf counts up to zero: 3 of 8 gives -5 and a full one 0, where IsDone ends a Put.
  for (const Container& c : _view.shelves)
    if (c.container == target) p = {p.stack, p.balance, c.count - c.capacity, true, false};
  for (const Desk& d : _view.desks)
    if (d.desk == target) p = {p.stack, p.balance, static_cast<int>(d.queue), true, d.customerReady};
  for (const Pile& pile : _view.piles)
    if (pile.pile == target) p = {p.stack, p.balance, pile.notes, true, false};
  for (const Spot& s : _view.spots)
    if (s.spot == target) p = {p.stack, p.balance, s.left, true, false};
  // Without a match present stays false, which ends the goal, as when a spot is opened and leaves
  // the scan.
  return p;
}

bool Autopilot::IsDone(const Progress& p, double now) const {
  if (!p.present || now - _goalSince > GOAL_SECONDS) return true;
  if (_arrivedAt < 0) return false;
  // Arrived at 40 s with the last change at 41.5 s, the goal stalls after 43.5 s.
  const bool stalled = now - _changedAt > STALL_SECONDS && now - _arrivedAt > STALL_SECONDS;
  switch (_goal.action) {
    case Action::Take: return _view.stackFull || p.count == 0 || stalled;
    case Action::Put: return _view.Carried(_goal.good) == 0 || p.count >= 0 || stalled;
    // The queue is served out while its next customer steps up to the counter.
    case Action::Serve: return (!p.ready && p.count == 0 && now - _changedAt > 0.5) || stalled;
    case Action::Collect: return p.count == 0 || stalled;
    case Action::Pay: return p.balance == 0 || stalled;
    case Action::Discard: return _view.stack.empty() || stalled;
    case Action::Wait: return now - _arrivedAt > 0.5;
  }
  return true;
}

void Autopilot::BeforeFrame(double seconds) {
  // Between two scans only the player's place is read again, to steer and stop in time.
  if (_hasGoal && ++_framesSinceScan < SCAN_FRAMES) {
    // RefreshPlayer goes through the raw movement pointer of the last scan, so the Ref is tested
    // first.
    if (!_player || !_view.RefreshPlayer()) {
      _hasGoal = false;
      Hold({});
      return;
    }
    Steer(seconds);
    return;
  }
  _framesSinceScan = 0;
  if (!_view.Scan()) {
    _hasGoal = false;
    Hold({});
    return;
  }
  CountShortages(seconds);
  _player = engine::Ref<engine::Object>(static_cast<engine::Component*>(_view.movement));
  // A target that is gone ends the goal before its address is compared with the new scan's.
  if (_hasGoal && _goal.target && !_targetAlive) _hasGoal = false;
  if (_hasGoal) {
    Progress p = ProgressOf();
    if (!(p == _last)) {
      _last = p;
      _changedAt = seconds;
    }
    if (IsDone(p, seconds)) _hasGoal = false;
  }
  if (!_hasGoal) {
    if (_view.stack.empty()) _fetchedFor.Reset();
    (void)ChooseGoal(_view, _goal, dynamic_cast<const engine::Component*>(_fetchedFor.Get()));
    // Only a Take replaces the destination, so a Collect or Pay on the way does not lose it.
    if (_goal.action == Action::Take)
      _fetchedFor = _goal.fetchedFor ? engine::Ref<engine::Object>(const_cast<engine::Component*>(_goal.fetchedFor))
                                     : engine::Ref<engine::Object>();
    _hasGoal = true;
    ++_goalsChosen;
    _targetAlive = _goal.target ? engine::Ref<engine::Object>(const_cast<engine::Component*>(_goal.target))
                                : engine::Ref<engine::Object>();
    _goalSince = _changedAt = seconds;
    _arrivedAt = -1;
    // Taken from the same scan, so the next one compares against this goal and not the previous
    // one.
    _last = ProgressOf();
    if (_log && _goal.action != Action::Wait)
      *_log << fmt::format("autopilot: {:.1f} s: {} at x {:.1f}, y {:.1f} (balance {}, carrying {})\n", seconds,
                           ActionName(_goal.action), _goal.at.x, _goal.at.y, _view.balance, _view.stack.size());
  }
  Steer(seconds);
}

void Autopilot::CountShortages(double seconds) {
  _nextShortSince.clear();
  for (Container& shelf : _view.shelves) {
    if (shelf.needed <= shelf.count) continue;
    // A shelf already short at the last scan keeps its start: short since 100 s, it has shortFor
    // 30 at 130 s. One scan without a shortage drops it from the list and restarts the count.
    double since = seconds;
    for (const ShortSince& s : _shortSince)
      if (s.shelf == shelf.container) since = s.since;
    shelf.shortFor = seconds - since;
    _nextShortSince.push_back({shelf.container, since});
  }
  _shortSince.swap(_nextShortSince);
}

void Autopilot::Steer(double seconds) {
  bool arrived = false;
  Keys keys = autopilot::Steer(_view, _goal.at, arrived);
  // Only the first arrival counts. Resetting _changedAt too keeps the walk out of the stall time.
  if (arrived && _arrivedAt < 0) _arrivedAt = _changedAt = seconds;
  Hold(keys);
}

void Autopilot::Hold(const Keys& keys) {
  // Sends a key only when its state changes, so _held must match what was last sent.
  auto set = [](bool was, bool now, engine::KeyCode key) {
    if (now && !was) engine::PlatformInput::PressKey(key);
    if (!now && was) engine::PlatformInput::ReleaseKey(key);
  };
  set(_held.left, keys.left, engine::KeyCode::LeftArrow);
  set(_held.right, keys.right, engine::KeyCode::RightArrow);
  set(_held.up, keys.up, engine::KeyCode::UpArrow);
  set(_held.down, keys.down, engine::KeyCode::DownArrow);
  _held = keys;
}

}  // namespace shopfloor
