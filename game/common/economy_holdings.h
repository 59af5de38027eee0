// What the store's objects hold that the economy report counts: the snapshot
// (economy_snapshot.h) scans the active objects of the world for these contracts. Each is
// implemented beside the component's own bases:
// - IEconomyCashPile by CashedAmountContainer: the money pile's cash not yet handed out.
// - IEconomyCustomer by Customer: one customer in the store while its object is active (a
//   customer back in its pool is inactive and not counted), with the game second it came in.
// - IEconomyShelf by CustomerTaker: the goods on the shelf customers take from.
#pragma once

#include <cstdint>

namespace Game::Scripts::Runtime {

class IEconomyCashPile {
 public:
  virtual ~IEconomyCashPile() = default;
  virtual std::int64_t CashLeft() const = 0;
};

class IEconomyCustomer {
 public:
  virtual ~IEconomyCustomer() = default;
  // Unscaled game second of the visit's start.
  virtual double EnteredAt() const = 0;
};

class IEconomyShelf {
 public:
  virtual ~IEconomyShelf() = default;
  virtual std::int64_t GoodsOnShelf() const = 0;
};

}  // namespace Game::Scripts::Runtime
