/*
 * Holds items in slots that match the authored points by index. The slots are read through
 * Items(), which checks the points and creates the slots at first use. AddItem fills the first
 * empty slot and ExtractItem empties the last matching one; the other items stay where they are,
 * so gaps can form and are filled by later additions.
 */
#include "game/inventory/pointed_stockpiles.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/type_registration.h"
#include "game/inventory/world_item.h"

namespace Game::Scripts::Runtime::InventorySystem {

using engine::Vector3;

ENGINE_REGISTER_TYPE(PointedStockpiles, "PointedStockpiles");

void PointedStockpiles::SetPoints(std::vector<engine::GameObject*> points) {
  _points.clear();
  for (engine::GameObject* p : points) _points.emplace_back(p);
  // Forces the new points to be checked and the slots remade; references held in the old slots are
  // dropped.
  _built = false;
  BuildItems();
}

std::vector<engine::Ref<WorldItem>>& PointedStockpiles::Items() const {
  if (!_built) const_cast<PointedStockpiles*>(this)->BuildItems();
  return _items;
}

void PointedStockpiles::BuildItems() {
  for (std::size_t i = 0; i < _points.size(); ++i) {
    if (!_points[i])
      throw engine::ArgumentException(fmt::format("PointedStockpiles {0}: point {1} is missing.", GetGameObject()->Name(), i));
    // Compares with the earlier points, so the later entry is the one reported: for A, B, A the
    // error names point 2.
    for (std::size_t j = 0; j < i; ++j)
      if (_points[j] == _points[i])
        throw engine::ArgumentException(fmt::format("PointedStockpiles {0}: point {1} ({2}) is listed twice.",
                                                    GetGameObject()->Name(), i, _points[i]->Name()));
  }
  _items.assign(_points.size(), engine::Ref<WorldItem>());
  _built = true;
}

void PointedStockpiles::OnDestroy() {
  for (auto& slot : Items())
    if (WorldItem* item = slot.Get()) item->StopFlight();
}

int PointedStockpiles::ContainsCount() const {
  int count = 0;
  for (const auto& slot : Items()) count += slot ? 1 : 0;
  return count;
}

bool PointedStockpiles::TryGetFreePoint(engine::GameObject*& point) const {
  auto& items = Items();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!items[i]) {
      point = _points[i].Get();
      return point != nullptr;
    }
  point = nullptr;
  return false;
}

void PointedStockpiles::AddItem(WorldItem* item, bool isInstantSet) {
  if (!item) throw engine::ArgumentException("AddItem needs an item.");
  auto& items = Items();
  std::size_t index = 0;
  while (index < items.size() && items[index]) ++index;
  // With no empty slot index equals the size, and a point that is gone reads as null; both end in
  // the error below, with the item untouched.
  engine::GameObject* point = index < _points.size() ? _points[index].Get() : nullptr;
  if (!point) {
    engine::Log::Error("No free space in stockpile!", GetGameObject());
    return;
  }
  items[index] = engine::Ref<WorldItem>(item);
  engine::GameObject* object = item->GetGameObject();
  if (isInstantSet) {
    item->StopFlight();
    object->SetParent(point, false);
    engine::Transform& t = item->GetTransform();
    t.SetLocalPosition(Vector3::Zero());
    t.SetLocalRotation(engine::Quaternion::Identity());
    t.SetLocalScale(Vector3::One() * _changeItemsSize);
  } else {
    object->SetParent(nullptr, true);
    const engine::Transform* target = &point->GetTransform();
    // Both functions read the point's transform when called, so the jump follows a moving point;
    // the item joins the point on arrival.
    item->JumpTo([target] { return target->Position(); }, [target] { return target->Rotation(); },
                 Vector3::One() * _changeItemsSize, [object, point] { object->SetParent(point, true); });
  }
  onChangedItems.Invoke(true, item);
}

bool PointedStockpiles::ExtractItem(WorldItem*& worldItem, const WorldItemType* itemTypeFilter) {
  auto& items = Items();
  // The test runs before the decrement, so three slots are visited as 2, 1, 0 and the unsigned
  // index never wraps inside the body.
  for (std::size_t i = items.size(); i-- > 0;) {
    WorldItem* item = items[i].Get();
    if (!item || !MatchesFilter(*item, itemTypeFilter)) continue;
    items[i].Reset();
    item->StopFlight();
    onChangedItems.Invoke(false, item);
    worldItem = item;
    return true;
  }
  engine::Log::Error("Nothing to extract!", GetGameObject());
  worldItem = nullptr;
  return false;
}

bool PointedStockpiles::ExistItemType(const WorldItemType* itemTypeFilter) const {
  // An item without a type has a null TypeOf, which a null filter would otherwise match.
  if (!itemTypeFilter) return false;
  for (const auto& slot : Items())
    if (const WorldItem* item = slot.Get(); item && TypeOf(*item) == itemTypeFilter) return true;
  return false;
}

// Gaps leave no mark: items on points 0 and 2 give two GUIDs, and loading them into an empty
// stockpile fills points 0 and 1.
void PointedStockpiles::ExtractItemsIds(std::vector<std::string>& ids) const {
  for (const auto& slot : Items())
    if (const WorldItem* item = slot.Get())
      if (const std::string* guid = TypeGuidOf(*item)) ids.push_back(*guid);
}

Vector3 PointedStockpiles::GetUpperPoint() const {
  int count = 0;
  float sumX = 0;
  float sumZ = 0;
  float topY = 0;
  for (const auto& slot : Items()) {
    const WorldItem* item = slot.Get();
    if (!item) continue;
    const Vector3 local = item->GetTransform().LocalPosition();
    sumX += local.x;
    sumZ += local.z;
    // The first item sets the height, so the initial 0 can't win over items that all lie below
    // zero.
    if (count == 0 || local.y > topY) topY = local.y;
    ++count;
  }
  const engine::Transform& self = GetTransform();
  if (count == 0) return self.Position();
  const float n = static_cast<float>(count);
  return self.TransformPoint({sumX / n, topY, sumZ / n});
}

}  // namespace Game::Scripts::Runtime::InventorySystem
