// A stockpile that places its items on authored points, in priority order: an item takes the
// first free point and an extraction the last matching one. Points are not compacted.
//
// Decision: the map of points is built when the object awakes or at its first use, whichever
// comes first, so a stockpile on an inactive object can be restored by the level's save.
#pragma once

#include <vector>

#include "engine/game_object.h"
#include "game/inventory/stockpile.h"

namespace Game::Scripts::Runtime::InventorySystem {

class PointedStockpiles : public Stockpile {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    Stockpile::DeclareFields(f);
    f.Add("_points", &PointedStockpiles::_points);
  }

  int Capacity() const override { return static_cast<int>(_points.size()); }
  int ContainsCount() const override;
  void AddItem(WorldItem* item, bool isInstantSet) override;
  [[nodiscard]] bool ExtractItem(WorldItem*& worldItem, const WorldItemType* itemTypeFilter) override;
  [[nodiscard]] bool ExistItemType(const WorldItemType* itemTypeFilter) const override;
  void ExtractItemsIds(std::vector<std::string>& ids) const override;
  // Needs at least one item; with none it is the stockpile's position.
  engine::Vector3 GetUpperPoint() const override;

  // The first point in order that holds nothing.
  [[nodiscard]] bool TryGetFreePoint(engine::GameObject*& point) const;
  // The item on the point at index, or null.
  WorldItem* ItemAt(std::size_t index) const { return Items().at(index).Get(); }
  const std::vector<engine::Ref<engine::GameObject>>& Points() const { return _points; }

  // Authoring from code, before the object awakes.
  void SetPoints(std::vector<engine::GameObject*> points);

 protected:
  // Builds the map of points; a missing or repeated point is an authoring error.
  void Awake() override { Items(); }
  void OnDestroy() override;

 private:
  void BuildItems();
  std::vector<engine::Ref<WorldItem>>& Items() const;

  std::vector<engine::Ref<engine::GameObject>> _points;
  // Parallel to _points; built once.
  mutable std::vector<engine::Ref<WorldItem>> _items;
  mutable bool _built = false;
};

}  // namespace Game::Scripts::Runtime::InventorySystem
