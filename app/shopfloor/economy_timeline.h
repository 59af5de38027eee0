// The run's economy over time: one row every SECONDS of game time (the first at 0, taken when the
// timeline starts after start-up) with the balance, the customers inside, how long the one in
// longest has been inside and the goods on the shelves, from economy snapshots (game/common/economy_snapshot.h). The
// economy report writes it; the debug panel's economy tab plots it while the game runs.
#pragma once

#include <cstdint>
#include <vector>

namespace shopfloor {

class EconomyTimeline {
 public:
  static constexpr double SECONDS = 10.0;

  struct Row {
    double second;
    std::int64_t balance, customersInside, goodsOnShelves;
    double oldestInside;  // game seconds
  };

  // Takes the first row; throws as EconomySnapshot::Take does without a balance in the content.
  EconomyTimeline();
  // Whether the loaded content has the balance a snapshot reads.
  static bool ContentHasBalance();

  // Called after each frame with the (unscaled) game time so far: adds the rows that are due.
  void AfterFrame(double seconds);
  const std::vector<Row>& Rows() const { return _rows; }

 private:
  void AddRow(double second);

  std::vector<Row> _rows;
  double _nextRow = SECONDS;
};

}  // namespace shopfloor
