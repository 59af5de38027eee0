/*
 * Compares fresh economy snapshots against the starting one when a check falls due, at most once
 * per call.
 */
#include "app/shopfloor/invariant_watch.h"

namespace shopfloor {
namespace rt = Game::Scripts::Runtime;

InvariantWatch::InvariantWatch() : _invariants(rt::EconomySnapshot::Take()) {}

std::string InvariantWatch::AfterFrame(double seconds) {
  if (seconds < _nextCheck - 1e-6) return {};
  _nextCheck += CHECK_SECONDS;
  return _invariants.Check(rt::EconomySnapshot::Take());
}

}  // namespace shopfloor
