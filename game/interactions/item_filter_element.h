// The good a putter accepts: a reference to an item type member of a data model. It also
// names the container's item type.
#pragma once

#include "engine/fields.h"
#include "game/inventory/world_item_type.h"
#include "mvvm/data_model_member.h"

namespace Game::Scripts::Runtime::Interactions {

struct ItemFilterElement {
  engine::Ref<corvane::MVVM::Runtime::DataModelMember> item;

  // The member as an item type; null when it is missing or of another kind.
  InventorySystem::WorldItemTypeProperty* GetMember() const {
    return dynamic_cast<InventorySystem::WorldItemTypeProperty*>(item.Get());
  }

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("item", &ItemFilterElement::item);
  }
};

}  // namespace Game::Scripts::Runtime::Interactions
