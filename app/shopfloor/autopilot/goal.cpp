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

// The source to visit for good, following a maker's empty output back to what its inputs lack.
const Container* FetchFor(const StoreView& view, const std::string& good, int depth = 0) {
  if (const Container* source = SourceOf(view, good)) return source;
  if (depth > 2) return nullptr;
  for (const Container& output : view.sources) {
    if (output.good != good || !output.maker) continue;
    for (const Container& input : view.shelves)
      if (input.maker == output.maker && input.count < input.capacity && view.Carried(input.good) == 0)
        if (const Container* source = FetchFor(view, input.good, depth + 1)) return source;
  }
  return nullptr;
}

Goal At(Action action, const engine::Component* target, Place at, std::string good = {}) {
  return {action, target, at, std::move(good)};
}

int NextPrice(const StoreView& view) {
  int price = 0;
  for (const Spot& spot : view.spots) price = price == 0 ? spot.left : std::min(price, spot.left);
  return price;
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

bool ChooseGoal(const StoreView& view, Goal& goal) {
  // 1. A waiting customer at a desk nobody else serves.
  if (const Desk* desk = Nearest(view, view.desks, [](const Desk& d) { return d.customerReady && !d.hasAssistant; })) {
    goal = At(Action::Serve, static_cast<const engine::Component*>(desk->desk), desk->at);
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
  // 4. Carried goods to where they are wanted.
  const Container* put = nullptr;
  auto putScore = [](const Container& c) { return (c.maker ? 0 : 1000) + c.wanted * 100 + (c.capacity - c.count); };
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
    std::stable_sort(needs.begin(), needs.end(), [](const Container* a, const Container* b) {
      return a->wanted - a->count > b->wanted - b->count;
    });
    for (const Container* shelf : needs)
      if (const Container* source = FetchFor(view, shelf->good)) {
        goal = At(Action::Take, static_cast<const engine::Component*>(source->container), source->at, source->good);
        return true;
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
