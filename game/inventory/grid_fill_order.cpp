/*
 * Maps a fill order to axis indices and collects the visited cells into a list.
 */
#include "game/inventory/grid_fill_order.h"

namespace Game::Scripts::Runtime::InventorySystem {

GridAxes AxesOf(GridFillOrder order) {
  switch (order) {
    case GridFillOrder::XYZ: return {0, 1, 2};
    case GridFillOrder::XZY: return {0, 2, 1};
    case GridFillOrder::YXZ: return {1, 0, 2};
    case GridFillOrder::YZX: return {1, 2, 0};
    case GridFillOrder::ZXY: return {2, 0, 1};
    case GridFillOrder::ZYX: return {2, 1, 0};
  }
  // Reached by a value outside the enum, which is treated as XYZ.
  return {0, 1, 2};
}

std::vector<engine::Vector3Int> EnumerateGridInOrder(GridFillOrder order, const engine::Vector3Int& size,
                                                     const engine::Vector3Int& offset) {
  std::vector<engine::Vector3Int> out;
  // Returning true keeps the walk going to the end: XYZ with size (2,1,2) and zero offset gives
  // (0,0,0), (0,0,1), (1,0,0), (1,0,1).
  VisitGridInOrder(order, size, offset, [&out](const engine::Vector3Int& p) {
    out.push_back(p);
    return true;
  });
  return out;
}

}  // namespace Game::Scripts::Runtime::InventorySystem
