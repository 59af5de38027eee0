// What the autopilot reads of the store before it decides: one scan of the active objects of
// the loaded scenes per frame, taken after the frame, so every pointer in it is good until the
// next frame. It reads only what a player sees on the screen: the goods on the stack, the
// balance, the stock of shelves, trays and sources, the customers' requests (their bubbles show
// the good and how many are still wanted), the queues at the
// desks, the money on the piles, the spot the progression shows and what the tutorial points at.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Component;
}
namespace Game::Scripts::Runtime::Characters {
class InteractionDetector;
class InventoryModule;
class PlayerMovement;
class VerticalPathMovementOverrider;
}  // namespace Game::Scripts::Runtime::Characters
namespace Game::Scripts::Runtime::Interactions {
class ItemsContainer;
class ItemsMaker;
class PurchasingSpot;
}  // namespace Game::Scripts::Runtime::Interactions
namespace Game::Scripts::Runtime::Customers {
class CashDesk;
class CashedAmountContainer;
}  // namespace Game::Scripts::Runtime::Customers

namespace shopfloor::autopilot {

namespace Rt = Game::Scripts::Runtime;

// A place to stand: the middle of a zone on a floor (the floor's height is y).
struct Place {
  float x = 0;
  float y = 0;
};

// Goods are named by the GUID of their item type (what a stack's save names them by).
struct Container {
  Rt::Interactions::ItemsContainer* container = nullptr;
  Place at;
  std::string good;
  int count = 0;
  int capacity = 0;
  int wanted = 0;                                 // customers with this shelf on their list
  int needed = 0;                                 // goods those customers still want from it
  Rt::Interactions::ItemsMaker* maker = nullptr;  // the maker fed by (or filling) this tray
  double shortFor = 0;  // seconds it has been short of needed without a break (the autopilot's count)
};

struct Desk {
  Rt::Customers::CashDesk* desk = nullptr;
  Place at;
  bool hasAssistant = false;
  bool customerReady = false;
  std::size_t queue = 0;
};

struct Pile {
  Rt::Customers::CashedAmountContainer* pile = nullptr;
  Place at;
  int notes = 0;
};

struct Spot {
  Rt::Interactions::PurchasingSpot* spot = nullptr;
  Place at;
  int left = 0;  // price still to pay
};

struct Staircase {
  Rt::Characters::VerticalPathMovementOverrider* stairs = nullptr;
  Place bottom;
  Place top;
};

struct StoreView {
  // The player; the view is empty (no player) while no level is playing.
  Rt::Characters::PlayerMovement* movement = nullptr;
  Rt::Characters::InventoryModule* inventory = nullptr;
  Rt::Characters::InteractionDetector* detector = nullptr;
  Place player;
  bool onPath = false;             // carried along a staircase
  std::vector<std::string> stack;  // the goods carried, bottom first
  bool stackFull = false;
  long long balance = 0;

  std::vector<Container> sources;  // containers the player takes goods from (not money piles)
  std::vector<Container> shelves;  // containers the player puts goods into (shelves, maker inputs)
  std::vector<Desk> desks;
  std::vector<Pile> piles;
  std::vector<Spot> spots;            // the spots the progression shows now
  std::vector<Staircase> staircases;  // usable ones
  std::vector<Place> holes;
  std::vector<Place> garbageCans;
  // The container the running tutorial step points at (null: none).
  Rt::Interactions::ItemsContainer* tutorialTarget = nullptr;

  // Rescans the world; returns false when there is no player to play.
  bool Scan();
  // Reads the player's place and path state again (the movement of the last scan must be alive).
  bool RefreshPlayer();
  int Carried(const std::string& good) const;
};

// Floors are told apart by height: two places are on one floor when their heights differ by less
// than this.
constexpr float FLOOR_TOLERANCE = 1.5f;
inline bool SameFloor(const Place& a, const Place& b) {
  return a.y - b.y < FLOOR_TOLERANCE && b.y - a.y < FLOOR_TOLERANCE;
}

}  // namespace shopfloor::autopilot
