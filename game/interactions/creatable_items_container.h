// A container that creates goods of one type into its own stockpile: the output of a maker,
// a start pack, a regrowing source. A created item flies in from _tweenFrom when that is set,
// otherwise it appears in its slot and grows to size. With _customerNavigation enabled, the
// created type is announced to customers once the container is open: when its content opens
// or is loaded as opened, or at its first frame when it belongs to no content.
#pragma once

#include "core/common/optional.h"
#include "engine/asset.h"
#include "game/interactions/items_container.h"
#include "mvvm/data_model_member.h"

namespace Game::Scripts::Runtime::Interactions {

class CreatableItemsContainer : public ItemsContainer {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    ItemsContainer::DeclareFields(f);
    f.Add("_createItem", &CreatableItemsContainer::_createItem)
        .Add("_stockpile", &CreatableItemsContainer::_stockpile)
        .Add("_tweenFrom", &CreatableItemsContainer::_tweenFrom)
        .Add("_customerNavigation", &CreatableItemsContainer::_customerNavigation);
  }

  std::string_view TypeName() const override { return "CreatableItemsContainer"; }
  InventorySystem::Stockpile* Stockpile() const { return _stockpile.Get(); }
  // The created type; null when _createItem is missing or not an item type.
  InventorySystem::WorldItemTypeProperty* CreatedType() const;
  // A new item in the stockpile; null when it is full or nothing can be created.
  InventorySystem::WorldItem* SpawnItem();
  void OnContentOpened() override;
  void OnContentLoaded(IOpenableContent* openableContent) override;

 protected:
  void Start() override;
  // Also needs a stockpile and a created type.
  bool Validate() override;
  InventorySystem::WorldItemTypeProperty* CapacityItemType() const override { return CreatedType(); }

  engine::Ref<corvane::MVVM::Runtime::DataModelMember> _createItem;
  engine::Ref<InventorySystem::Stockpile> _stockpile;
  corvane::Common::Runtime::Optional<engine::Ref<engine::GameObject>> _tweenFrom;
  // An asset implementing IAvailableItems (the level's customer navigation map).
  corvane::Common::Runtime::Optional<engine::Ref<engine::Asset>> _customerNavigation;

 private:
  void AnnounceCreatedType();
};

}  // namespace Game::Scripts::Runtime::Interactions
