// Item types: one data asset per kind of good (its pool, icon, price, and whether it is consumed
// on pickup), wrapped in a data model property so that the member's GUID names the type in save
// files and bindings. Two items are of one type when their properties hold the same asset.
#pragma once

#include <cstdint>

#include "engine/asset.h"
#include "engine/fields.h"
#include "engine/sprite.h"
#include "mvvm/data_model.h"
#include "mvvm/data_model_property.h"
#include "pooling/pool_object_reference.h"

namespace Game::Scripts::Runtime::InventorySystem {

class WorldItem;

class WorldItemType : public engine::Asset {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("pool", &WorldItemType::pool)
        .Add("icon", &WorldItemType::icon)
        .Add("cost", &WorldItemType::cost)
        .Add("isPickup", &WorldItemType::isPickup);
  }

  corvane::Pooling::Runtime::PoolObjectReference<WorldItem> pool;
  engine::Ref<engine::Sprite> icon;
  // What a customer pays for one item; 0 or less pays nothing.
  std::int32_t cost = 0;
  // Consumed when it reaches the player instead of being stacked.
  bool isPickup = false;
};

class WorldItemTypeProperty : public corvane::MVVM::Runtime::DataModelProperty<engine::Ref<WorldItemType>> {
 public:
  // An instance from the type's pool, typed with this property.
  WorldItem* GetItem();
};

}  // namespace Game::Scripts::Runtime::InventorySystem
