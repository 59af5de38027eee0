// A currency: its picture, the data model property holding the player's balance, and the pool of
// its pickup items (banknotes).
#pragma once

#include <cstdint>

#include "engine/asset.h"
#include "engine/fields.h"
#include "engine/sprite.h"
#include "mvvm/handles/property.h"
#include "pooling/pool_object_reference.h"

namespace Game::Scripts::Runtime::InventorySystem {

class WorldItem;

class CurrencyContainer : public engine::Asset {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("icon", &CurrencyContainer::icon)
        .Add("currency", &CurrencyContainer::currency)
        .Add("worldItem", &CurrencyContainer::worldItem);
  }

  engine::Ref<engine::Sprite> icon;
  corvane::MVVM::Runtime::Property<std::int32_t> currency;
  corvane::Pooling::Runtime::PoolObjectReference<WorldItem> worldItem;
};

}  // namespace Game::Scripts::Runtime::InventorySystem
