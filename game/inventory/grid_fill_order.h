// The six orders in which a grid stockpile fills, searches and compacts its cells, named by the
// axes from the outermost loop to the innermost: with XYZ the z index changes fastest.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace Game::Scripts::Runtime::InventorySystem {

enum class GridFillOrder : std::int32_t { XYZ = 0, XZY = 1, YXZ = 2, YZX = 3, ZXY = 4, ZYX = 5 };

// The axes (0 = x, 1 = y, 2 = z) of an order, outermost first.
struct GridAxes {
  int outer;
  int middle;
  int inner;
};
GridAxes AxesOf(GridFillOrder order);

inline int& Axis(engine::Vector3Int& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
inline int Axis(const engine::Vector3Int& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Calls visit(position) for the positions of a grid of size in the given order, until it
// returns false. Each loop runs from offset's component on its own axis up to size on that axis
// (excluded), an inner loop starting again at its offset component each time.
template <class F>
void VisitGridInOrder(GridFillOrder order, const engine::Vector3Int& size, const engine::Vector3Int& offset, F&& visit) {
  const GridAxes a = AxesOf(order);
  engine::Vector3Int p;
  for (Axis(p, a.outer) = Axis(offset, a.outer); Axis(p, a.outer) < Axis(size, a.outer); ++Axis(p, a.outer))
    for (Axis(p, a.middle) = Axis(offset, a.middle); Axis(p, a.middle) < Axis(size, a.middle); ++Axis(p, a.middle))
      for (Axis(p, a.inner) = Axis(offset, a.inner); Axis(p, a.inner) < Axis(size, a.inner); ++Axis(p, a.inner))
        if (!visit(static_cast<const engine::Vector3Int&>(p))) return;
}

std::vector<engine::Vector3Int> EnumerateGridInOrder(GridFillOrder order, const engine::Vector3Int& size,
                                                     const engine::Vector3Int& offset);

}  // namespace Game::Scripts::Runtime::InventorySystem
