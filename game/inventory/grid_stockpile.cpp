/*
 * Keeps world items in a flat array of cells addressed by 3D position. Adding stores the item in
 * the first empty cell in fill order, then snaps it there or starts a flight; extraction clears a
 * cell, lets Compress pull later items back and then raises onChangedItems. The ordered walks
 * reach the cells through operator[], which builds them on demand, while ContainsCount,
 * GetUpperPoint and OnDestroy read the array directly and find nothing before it is built.
 */
#include "game/inventory/grid_stockpile.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/type_registration.h"
#include "game/inventory/world_item.h"

namespace Game::Scripts::Runtime::InventorySystem {

using engine::Vector3;
using engine::Vector3Int;

ENGINE_REGISTER_TYPE(GridStockpile, "GridStockpile");

namespace {
const Vector3Int NO_POSITION{-1, -1, -1};

std::string Text(const Vector3Int& p) { return fmt::format("({0}, {1}, {2})", p.x, p.y, p.z); }
}  // namespace

void GridStockpile::Configure(GridFillOrder fillOrder, Vector3Int gridSize, Vector3 cellSize, engine::GameObject* root) {
  _fillOrder = fillOrder;
  _gridSize = gridSize;
  _cellSize = cellSize;
  _root = engine::Ref<engine::GameObject>(root);
  _built = false;
  BuildElements();
}

void GridStockpile::Awake() { BuildElements(); }

void GridStockpile::BuildElements() const {
  if (_built) return;
  // Checked before Capacity() is used: two negative sides could multiply to a positive count, and
  // a negative product would become a huge size_t in reserve. A zero side is accepted and gives a
  // grid with no cells.
  if (_gridSize.x < 0 || _gridSize.y < 0 || _gridSize.z < 0)
    throw engine::ArgumentException(fmt::format("GridStockpile {0}: the grid size {1} is negative.", GetGameObject()->Name(),
                                                Text(_gridSize)));
  _elements.clear();
  _elements.reserve(static_cast<std::size_t>(Capacity()));
  for (int x = 0; x < _gridSize.x; ++x)
    for (int y = 0; y < _gridSize.y; ++y)
      for (int z = 0; z < _gridSize.z; ++z) _elements.emplace_back(Vector3Int{x, y, z});
  _built = true;
}

void GridStockpile::OnDestroy() {
  for (StockpileElement& e : _elements)
    if (WorldItem* item = e.component.Get()) item->StopFlight();
}

engine::GameObject* GridStockpile::Root() const {
  engine::GameObject* root = _root.Get();
  return root ? root : GetGameObject();
}

bool GridStockpile::Contains(const Vector3Int& p) const {
  return p.x >= 0 && p.y >= 0 && p.z >= 0 && p.x < _gridSize.x && p.y < _gridSize.y && p.z < _gridSize.z;
}

StockpileElement& GridStockpile::operator[](const Vector3Int& p) {
  return const_cast<StockpileElement&>(static_cast<const GridStockpile&>(*this)[p]);
}

const StockpileElement& GridStockpile::operator[](const Vector3Int& p) const {
  BuildElements();
  // The index below would not catch a bad coordinate by itself: in a 2x4x2 grid (0, 0, 2) gives 2,
  // which is the index of (0, 1, 0).
  if (!Contains(p))
    throw engine::ArgumentOutOfRangeException(
        fmt::format("The grid position {0} is outside the grid {1}.", Text(p), Text(_gridSize)));
  // z varies fastest, matching the build loops: in a 2x4x2 grid cell (1, 2, 1) is at (1 * 4 + 2) *
  // 2 + 1 = 13.
  return _elements[static_cast<std::size_t>((p.x * _gridSize.y + p.y) * _gridSize.z + p.z)];
}

int GridStockpile::ContainsCount() const {
  int count = 0;
  for (const StockpileElement& e : _elements) count += e.empty() ? 0 : 1;
  return count;
}

// Gives the centre of the cell, hence the half-cell offsets; x is then shifted back by half the
// grid's width. With 2 columns of 0.15 and item size 1, column 0 is at 0.075 - 0.15 = -0.075 and
// column 1 at 0.075.
Vector3 GridStockpile::GetLocalPositionForItem(const Vector3Int& g) const {
  const Vector3 c = _cellSize * _changeItemsSize;
  return {c.x * (static_cast<float>(g.x) + 0.5f) - c.x * static_cast<float>(_gridSize.x) / 2.0f,
          c.y * (static_cast<float>(g.y) + 0.5f), c.z * (static_cast<float>(g.z) + 0.5f)};
}

Vector3 GridStockpile::GetWorldPositionForItem(const Vector3Int& gridPos) const {
  return Root()->GetTransform().TransformPoint(GetLocalPositionForItem(gridPos));
}

// The local position is fixed when the delegate is made, but the root's transform is read at each
// call, so a flight follows a moving root. The root must outlive the delegate.
engine::Delegate<Vector3()> GridStockpile::CellPosition(const Vector3Int& gridPos) const {
  const engine::Transform* root = &Root()->GetTransform();
  const Vector3 local = GetLocalPositionForItem(gridPos);
  return [root, local] { return root->TransformPoint(local); };
}

bool GridStockpile::TryGetFreeElement(StockpileElement*& element) {
  element = nullptr;
  VisitElements([&](const StockpileElement& e) {
    if (!e.empty()) return true;
    element = const_cast<StockpileElement*>(&e);
    return false;
  });
  return element != nullptr;
}

bool GridStockpile::TryGetFreeElementPosition(Vector3Int& gridPos) {
  StockpileElement* element = nullptr;
  bool found = TryGetFreeElement(element);
  gridPos = found ? element->positionInGrid : NO_POSITION;
  return found;
}

void GridStockpile::AddItem(WorldItem* item, bool isInstantSet) {
  if (!item) throw engine::ArgumentException("AddItem needs an item.");
  StockpileElement* element = nullptr;
  if (!TryGetFreeElement(element)) {
    engine::Log::Error("No free space in stockpile!", GetGameObject());
    return;
  }
  // Stored before the item moves: ShiftToTarget reads the item from the cell, and an item still in
  // flight already blocks the cell for the next AddItem.
  element->component = engine::Ref<WorldItem>(item);
  engine::GameObject* root = Root();
  if (isInstantSet) {
    item->StopFlight();
    engine::Transform& t = item->GetTransform();
    item->GetGameObject()->SetParent(root, false);
    t.SetLocalPosition(GetLocalPositionForItem(element->positionInGrid));
    t.SetLocalRotation(engine::Quaternion::Identity());
    t.SetLocalScale(Vector3::One() * _changeItemsSize);
  } else {
    element->ShiftToTarget(true, root, _changeItemsSize, CellPosition(element->positionInGrid));
  }
  onChangedItems.Invoke(true, item);
}

bool GridStockpile::ExtractItem(WorldItem*& worldItem, const WorldItemType* itemTypeFilter) {
  const StockpileElement* last = nullptr;
  VisitElements([&](const StockpileElement& e) {
    // A later match replaces an earlier one, so the walk must run to its end to find the last in
    // fill order.
    if (WorldItem* item = e.component.Get(); item && MatchesFilter(*item, itemTypeFilter)) last = &e;
    return true;
  });
  if (!last) {
    worldItem = nullptr;
    return false;
  }
  worldItem = ExtractItem(last->positionInGrid, true);
  return true;
}

WorldItem* GridStockpile::ExtractItem(const Vector3Int& position, bool reorder) {
  StockpileElement& element = (*this)[position];
  WorldItem* item = element.component.Get();
  // Emptied before Compress, which needs the cell to be a hole, and before the event, so listeners
  // already see the new count.
  element.component.Reset();
  if (item) item->StopFlight();
  if (reorder) Compress();
  if (item) onChangedItems.Invoke(false, item);
  return item;
}

// One pass in fill order, where hole is the latest empty cell seen. Moving p into the hole empties
// p, which becomes the next hole: A, empty, B, C turns into A, B, empty, C and then A, B, C,
// empty.
void GridStockpile::Compress() {
  Vector3Int hole = NO_POSITION;
  VisitGridInOrder(_fillOrder, _gridSize, {}, [&](const Vector3Int& p) {
    if (hole != NO_POSITION && !(*this)[p].empty()) MoveElement(p, hole);
    if ((*this)[p].empty()) hole = p;
    return true;
  });
}

void GridStockpile::MoveElement(const Vector3Int& from, const Vector3Int& to) {
  StockpileElement& source = (*this)[from];
  StockpileElement& target = (*this)[to];
  if (source.empty()) throw engine::InvalidOperationException(fmt::format("No element at position {0}.", Text(from)));
  if (!target.empty()) throw engine::InvalidOperationException(fmt::format("Element at position {0} is occupied.", Text(to)));
  target.component = std::move(source.component);
  // Makes the source read as empty whatever the move leaves in it; Compress tests that cell
  // straight after.
  source.component.Reset();
  target.ShiftToTarget(false, Root(), _changeItemsSize, CellPosition(to));
}

bool GridStockpile::ExistItemType(const WorldItemType* itemTypeFilter) const {
  if (!itemTypeFilter) return false;
  bool found = false;
  VisitElements([&](const StockpileElement& e) {
    const WorldItem* item = e.component.Get();
    found = item && TypeOf(*item) == itemTypeFilter;
    return !found;
  });
  return found;
}

void GridStockpile::ExtractItemsIds(std::vector<std::string>& ids) const {
  VisitElements([&](const StockpileElement& e) {
    if (const WorldItem* item = e.component.Get())
      if (const std::string* guid = TypeGuidOf(*item)) ids.push_back(*guid);
    return true;
  });
}

// Averages the positions of the occupied cells, not the items' own transforms, so an item still in
// flight counts as in place. The height is the centre of the highest occupied layer: 0.15 for top
// = 1 with cells 0.1 high and item size 1.
Vector3 GridStockpile::GetUpperPoint() const {
  int count = 0;
  int top = -1;
  float sumX = 0;
  float sumZ = 0;
  for (const StockpileElement& e : _elements) {
    if (e.empty()) continue;
    const Vector3 local = GetLocalPositionForItem(e.positionInGrid);
    sumX += local.x;
    sumZ += local.z;
    ++count;
    if (e.positionInGrid.y > top) top = e.positionInGrid.y;
  }
  const engine::Transform& root = Root()->GetTransform();
  if (count == 0) return root.Position();
  const float n = static_cast<float>(count);
  const float y = GetLocalPositionForItem({0, top, 0}).y;
  return root.TransformPoint({sumX / n, y, sumZ / n});
}

// The pointers lead straight into the cell array and stay valid until Configure rebuilds it.
std::vector<StockpileElement*> GridStockpile::EnumerateElementsInOrder(GridFillOrder order, const Vector3Int& offset) {
  std::vector<StockpileElement*> out;
  VisitGridInOrder(order, _gridSize, offset, [&](const Vector3Int& p) {
    out.push_back(&(*this)[p]);
    return true;
  });
  return out;
}

std::vector<StockpileElement*> GridStockpile::EnumerateItems() {
  std::vector<StockpileElement*> out;
  for (StockpileElement* e : EnumerateElements())
    if (!e->empty()) out.push_back(e);
  return out;
}

}  // namespace Game::Scripts::Runtime::InventorySystem
