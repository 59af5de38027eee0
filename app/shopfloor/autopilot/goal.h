// The autopilot's plan is one goal at a time: a zone to walk to (on its floor) and what to wait
// for while standing in it. ChooseGoal is the whole rule set, in priority order:
//   1. serve a desk whose customer waits, while that desk has no cashier assistant (carried goods
//      for a shelf on the way go in first); take up a money pile at hand;
//   2. pay at the spot the progression shows once the balance covers what is left of its price;
//   3. follow the tutorial step's arrow (take from, put into or collect at the container it
//      points at);
//   4. put the carried goods where they were fetched for, else where they are wanted most: the
//      shelf short of what its customers still want, or the input tray of a maker whose shelf is;
//   5. collect the money piles while the balance is short of the next spot (or a pile is big);
//   6. fetch for the shelf that has been short of what its customers want for longest once that
//      passes STARVING_SECONDS, else for the one shortest of it (then the emptiest): from a
//      source or a maker's output, or, when that output is empty, the good its input tray lacks;
//   7. throw away a full stack nothing takes; otherwise collect any money, serve any queue or
//      stand still.
// A goal on another floor is reached by the staircase up or the floor hole down (walk.h).
#pragma once

#include <string>

#include "app/shopfloor/autopilot/store_view.h"

namespace shopfloor::autopilot {

enum class Action { Take, Put, Serve, Collect, Pay, Discard, Wait };

// A shelf short this long is fetched for before the shortest ones: its customers have waited
// through several rounds of the shelves nearer at hand.
constexpr double STARVING_SECONDS = 60.0;

struct Goal {
  Action action = Action::Wait;
  const engine::Component* target = nullptr;  // the zone's component (null: a place only)
  Place at;
  std::string good;  // Take, Put: the good
  // Take: the shelf or tray the goods are fetched for, where they go first (null: none).
  const engine::Component* fetchedFor = nullptr;
};

const char* ActionName(Action action);

// Whether the player can get from one floor to the other with what is open now.
bool Reachable(const StoreView& view, const Place& from, const Place& to);

// fetchedFor: the container the goods carried were fetched for (null: none).
[[nodiscard]] bool ChooseGoal(const StoreView& view, Goal& goal, const engine::Component* fetchedFor = nullptr);

}  // namespace shopfloor::autopilot
