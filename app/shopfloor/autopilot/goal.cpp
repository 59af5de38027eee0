#include "app/shopfloor/autopilot/goal.h"

#include <algorithm>
#include <cmath>

#include "engine/component.h"
#include "game/customers/cash_desk.h"
#include "game/customers/cashed_amount_container.h"
#include "game/interactions/items_container.h"
#include "game/interactions/purchasing/purchasing_spot.h"

namespace shopfloor::autopilot {
namespace {

// Piles worth a walk even while no spot waits for the money.
constexpr int BIG_PILE = 6;
// How far from the player a zone is still at hand (no walk worth counting).
constexpr float NEAR_DISTANCE = 1.5f;

float Distance(const Place& a, const Place& b) { return std::abs(a.x - b.x) + 4.0f * std::abs(a.y - b.y); }

template <class T>
const T* Nearest(const StoreView& view, const std::vector<T>& items, auto&& accept) {
  const T* best = nullptr;
  for (const T& item : items)
    if (accept(item) && Reachable(view, view.player, item.at) &&
        (!best || Distance(view.player, item.at) < Distance(view.player, best->at)))
      best = &item;
  return best;
}

const Container* SourceOf(const StoreView& view, const std::string& good) {
  return Nearest(view, view.sources, [&](const Container& s) { return s.good == good && s.count > 0; });
}

// The source to visit for shelf's good, following a maker's empty output back to what its
// inputs lack; target: the shelf or input tray the fetched goods are for.
const Container* FetchFor(const StoreView& view, const Container& shelf, const Container*& target, int depth = 0) {
  target = &shelf;
  if (const Container* source = SourceOf(view, shelf.good)) return source;
  if (depth > 2) return nullptr;
  for (const Container& output : view.sources) {
    if (output.good != shelf.good || !output.maker) continue;
    for (const Container& input : view.shelves)
      if (input.maker == output.maker && input.count < input.capacity && view.Carried(input.good) == 0)
        if (const Container* source = FetchFor(view, input, target, depth + 1)) return source;
  }
  return nullptr;
}

Goal At(Action action, const engine::Component* target, Place at, std::string good = {}) {
  return {action, target, at, std::move(good)};
}

// The goods customers still want from a shelf beyond what it holds.
int Shortage(const Container& c) { return std::max(0, c.needed - c.count); }

// How much a container is waited for: a shelf by its shortage, a maker's input tray by the
// largest shortage of the shelves that sell what the maker makes.
int Urgency(const StoreView& view, const Container& c, int depth = 0) {
  if (!c.maker) return Shortage(c);
  int urgency = 0;
  if (depth > 2) return urgency;
  for (const Container& output : view.sources)
    if (output.maker == c.maker)
      for (const Container& shelf : view.shelves)
        if (shelf.good == output.good && &shelf != &c) urgency = std::max(urgency, Urgency(view, shelf, depth + 1));
  return urgency;
}

int NextPrice(const StoreView& view) {
  int price = 0;
  for (const Spot& spot : view.spots) price = price == 0 ? spot.left : std::min(price, spot.left);
  return price;
}

// A shelf with room for a carried good that stands on the way to a place on the player's floor
// (or within reach of the player), where putting first costs no walk.
const Container* ShelfOnTheWay(const StoreView& view, const Place& to) {
  if (view.stack.empty() || !SameFloor(view.player, to)) return nullptr;
  const float lo = std::min(view.player.x, to.x) - NEAR_DISTANCE, hi = std::max(view.player.x, to.x) + NEAR_DISTANCE;
  const Container* best = nullptr;
  for (const Container& shelf : view.shelves)
    if (!shelf.maker && shelf.count < shelf.capacity && view.Carried(shelf.good) > 0 && SameFloor(shelf.at, to) &&
        shelf.at.x >= lo && shelf.at.x <= hi &&
        (!best || std::abs(shelf.at.x - view.player.x) < std::abs(best->at.x - view.player.x)))
      best = &shelf;
  return best;
}

}  // namespace

const char* ActionName(Action action) {
  switch (action) {
    case Action::Take: return "take";
    case Action::Put: return "put";
    case Action::Serve: return "serve";
    case Action::Collect: return "collect";
    case Action::Pay: return "pay";
    case Action::Discard: return "throw away";
    case Action::Wait: return "wait";
  }
  return "?";
}

bool Reachable(const StoreView& view, const Place& from, const Place& to) {
  if (SameFloor(from, to)) return true;
  if (to.y > from.y) {
    for (const Staircase& s : view.staircases)
      if (SameFloor(s.bottom, from) && s.top.y > from.y + FLOOR_TOLERANCE && Reachable(view, s.top, to)) return true;
    return false;
  }
  for (const Place& hole : view.holes)
    if (SameFloor(hole, from)) return true;
  return false;
}

bool ChooseGoal(const StoreView& view, Goal& goal, const engine::Component* fetchedFor) {
  // 1. A waiting customer at a desk nobody else serves; goods for a shelf on the way go in first.
  if (const Desk* desk = Nearest(view, view.desks, [](const Desk& d) { return d.customerReady && !d.hasAssistant; })) {
    if (const Container* shelf = ShelfOnTheWay(view, desk->at))
      goal = At(Action::Put, static_cast<const engine::Component*>(shelf->container), shelf->at, shelf->good);
    else
      goal = At(Action::Serve, static_cast<const engine::Component*>(desk->desk), desk->at);
    return true;
  }
  // A money pile at hand is taken up before walking away from it.
  if (const Pile* pile = Nearest(view, view.piles, [&](const Pile& p) {
        return p.notes > 0 && SameFloor(p.at, view.player) && std::abs(p.at.x - view.player.x) <= NEAR_DISTANCE;
      })) {
    goal = At(Action::Collect, static_cast<const engine::Component*>(pile->pile), pile->at);
    return true;
  }
  // 2. The spot the progression shows, once it can be paid in full.
  if (const Spot* spot = Nearest(view, view.spots, [&](const Spot& s) { return s.left <= view.balance; })) {
    goal = At(Action::Pay, static_cast<const engine::Component*>(spot->spot), spot->at);
    return true;
  }
  // 3. The tutorial's arrow.
  if (view.tutorialTarget) {
    auto target = [&](const Container& c) { return c.container == view.tutorialTarget; };
    if (const Container* s = Nearest(view, view.sources, target); s && s->count > 0 && !view.stackFull) {
      goal = At(Action::Take, static_cast<const engine::Component*>(s->container), s->at, s->good);
      return true;
    }
    if (const Container* s = Nearest(view, view.shelves, target); s && view.Carried(s->good) > 0) {
      goal = At(Action::Put, static_cast<const engine::Component*>(s->container), s->at, s->good);
      return true;
    }
  }
  // 4. Carried goods to where they are wanted: first where they were fetched for.
  const Container* put = nullptr;
  for (const Container& shelf : view.shelves)
    if (static_cast<const engine::Component*>(shelf.container) == fetchedFor && shelf.count < shelf.capacity &&
        view.Carried(shelf.good) > 0 && Reachable(view, view.player, shelf.at))
      put = &shelf;
  if (put) {
    goal = At(Action::Put, static_cast<const engine::Component*>(put->container), put->at, put->good);
    return true;
  }
  auto putScore = [&](const Container& c) {
    return Urgency(view, c) * 100 + (c.maker ? 0 : 50) + (c.capacity - c.count);
  };
  for (const Container& shelf : view.shelves)
    if (shelf.count < shelf.capacity && view.Carried(shelf.good) > 0 && Reachable(view, view.player, shelf.at) &&
        (!put || putScore(shelf) > putScore(*put)))
      put = &shelf;
  if (put) {
    goal = At(Action::Put, static_cast<const engine::Component*>(put->container), put->at, put->good);
    return true;
  }
  // 5. Money for the next spot.
  const int price = NextPrice(view);
  if (const Pile* pile = Nearest(view, view.piles, [&](const Pile& p) {
        return p.notes > 0 && ((price > 0 && view.balance < price) || p.notes >= BIG_PILE);
      })) {
    goal = At(Action::Collect, static_cast<const engine::Component*>(pile->pile), pile->at);
    return true;
  }
  // 6. Goods for the emptiest wanted shelf.
  if (!view.stackFull) {
    std::vector<const Container*> needs;
    for (const Container& shelf : view.shelves)
      if (!shelf.maker && shelf.count < shelf.capacity) needs.push_back(&shelf);
    auto starving = [](const Container* c) { return Shortage(*c) > 0 && c->shortFor >= STARVING_SECONDS; };
    std::stable_sort(needs.begin(), needs.end(), [&](const Container* a, const Container* b) {
      if (starving(a) != starving(b)) return starving(a);
      if (starving(a) && a->shortFor != b->shortFor) return a->shortFor > b->shortFor;
      if (Shortage(*a) != Shortage(*b)) return Shortage(*a) > Shortage(*b);
      return a->count * b->capacity < b->count * a->capacity;  // then the emptiest
    });
    for (const Container* shelf : needs) {
      const Container* target = nullptr;
      if (const Container* source = FetchFor(view, *shelf, target)) {
        goal = At(Action::Take, static_cast<const engine::Component*>(source->container), source->at, source->good);
        goal.fetchedFor = static_cast<const engine::Component*>(target->container);
        return true;
      }
    }
  }
  // 7. Nothing to fetch.
  if (view.stackFull && !view.garbageCans.empty()) {
    const Place* best = nullptr;
    for (const Place& can : view.garbageCans)
      if (Reachable(view, view.player, can) && (!best || Distance(view.player, can) < Distance(view.player, *best)))
        best = &can;
    if (best) {
      goal = At(Action::Discard, nullptr, *best);
      return true;
    }
  }
  if (const Pile* pile = Nearest(view, view.piles, [](const Pile& p) { return p.notes > 0; })) {
    goal = At(Action::Collect, static_cast<const engine::Component*>(pile->pile), pile->at);
    return true;
  }
  if (const Desk* desk = Nearest(view, view.desks, [](const Desk& d) { return d.queue > 0 && !d.hasAssistant; })) {
    goal = At(Action::Serve, static_cast<const engine::Component*>(desk->desk), desk->at);
    return true;
  }
  goal = At(Action::Wait, nullptr, view.player);
  return false;
}

}  // namespace shopfloor::autopilot
