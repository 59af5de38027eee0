// A stockpile that arranges its items in a 3D grid of cells under a root, filled in a chosen
// axis order and compacted after every removal, so items always occupy a prefix of the fill
// order. Cell positions are in the root's local space: rows centred on the root along x, layers
// growing up from it, rows growing along +z; a grid scales its cells by the item size.
//
// Decisions: without an authored root the stockpile's own object is the root. The cells are
// built when the object awakes or at their first use, whichever comes first, so a stockpile on
// an inactive object (a shelf not bought yet) can be restored by the level's save.
#pragma once

#include <vector>

#include "engine/game_object.h"
#include "game/inventory/grid_fill_order.h"
#include "game/inventory/stockpile.h"
#include "game/inventory/stockpile_element.h"

namespace Game::Scripts::Runtime::InventorySystem {

class GridStockpile : public Stockpile {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    Stockpile::DeclareFields(f);
    f.Add("_fillOrder", &GridStockpile::_fillOrder)
        .Add("_root", &GridStockpile::_root)
        .Add("_gridSize", &GridStockpile::_gridSize)
        .Add("_cellSize", &GridStockpile::_cellSize);
  }

  int Capacity() const override { return _gridSize.x * _gridSize.y * _gridSize.z; }
  // Walks the grid on every query.
  int ContainsCount() const override;
  void AddItem(WorldItem* item, bool isInstantSet) override;
  [[nodiscard]] bool ExtractItem(WorldItem*& worldItem, const WorldItemType* itemTypeFilter) override;
  [[nodiscard]] bool ExistItemType(const WorldItemType* itemTypeFilter) const override;
  void ExtractItemsIds(std::vector<std::string>& ids) const override;
  // Needs at least one item; with none it is the root's position.
  engine::Vector3 GetUpperPoint() const override;

  // Removes the item of one cell (null when the cell is empty) and raises onChangedItems;
  // reorder compacts the grid first.
  WorldItem* ExtractItem(const engine::Vector3Int& position, bool reorder);
  // Moves the item of from into the empty cell to, flying it there in a straight line.
  void MoveElement(const engine::Vector3Int& from, const engine::Vector3Int& to);
  // Moves every item after a hole back by one cell, in fill order.
  void Compress();

  [[nodiscard]] bool TryGetFreeElement(StockpileElement*& element);
  // (-1, -1, -1) and false when there is none.
  [[nodiscard]] bool TryGetFreeElementPosition(engine::Vector3Int& gridPos);

  engine::Vector3 GetLocalPositionForItem(const engine::Vector3Int& gridPos) const;
  engine::Vector3 GetWorldPositionForItem(const engine::Vector3Int& gridPos) const;

  std::vector<engine::Vector3Int> EnumerateGridInOrder(GridFillOrder order, const engine::Vector3Int& offset) const {
    return InventorySystem::EnumerateGridInOrder(order, _gridSize, offset);
  }
  std::vector<StockpileElement*> EnumerateElementsInOrder(GridFillOrder order, const engine::Vector3Int& offset);
  // All elements in _fillOrder.
  std::vector<StockpileElement*> EnumerateElements() { return EnumerateElementsInOrder(_fillOrder, {}); }
  // The elements that hold an item, in _fillOrder.
  std::vector<StockpileElement*> EnumerateItems();

  StockpileElement& operator[](const engine::Vector3Int& gridPos);
  const StockpileElement& operator[](const engine::Vector3Int& gridPos) const;

  GridFillOrder FillOrder() const { return _fillOrder; }
  const engine::Vector3Int& GridSize() const { return _gridSize; }
  const engine::Vector3& CellSize() const { return _cellSize; }
  engine::GameObject* Root() const;

  // Authoring from code, before the object awakes.
  void Configure(GridFillOrder fillOrder, engine::Vector3Int gridSize, engine::Vector3 cellSize, engine::GameObject* root);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  template <class F>
  void VisitElements(F&& visit) const {
    VisitGridInOrder(_fillOrder, _gridSize, {}, [&](const engine::Vector3Int& p) { return visit((*this)[p]); });
  }
  // Builds the cells unless they are built.
  void BuildElements() const;
  bool Contains(const engine::Vector3Int& p) const;
  // The world position function of a cell: the root's transform of its local position.
  engine::Delegate<engine::Vector3()> CellPosition(const engine::Vector3Int& gridPos) const;

  GridFillOrder _fillOrder = GridFillOrder::XYZ;
  engine::Ref<engine::GameObject> _root;
  engine::Vector3Int _gridSize{2, 4, 2};
  engine::Vector3 _cellSize{0.15f, 0.1f, 0.1f};
  // [x][y][z], x outermost; built once.
  mutable std::vector<StockpileElement> _elements;
  mutable bool _built = false;
};

}  // namespace Game::Scripts::Runtime::InventorySystem
