// The action of a shelf or a producer's input tray: items jump from the player's carried stack
// onto the container's stockpile, the last carried item of the filter's type each time (any
// type without a filter). The filter also names the container's item type.
#pragma once

#include "core/common/optional.h"
#include "game/interactions/container_player_interact.h"
#include "game/interactions/item_filter_element.h"

namespace Game::Scripts::Runtime::Interactions {

class ContainerPlayerPutter : public ContainerPlayerInteractOf<ContainerPlayerPutter> {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    ContainerPlayerInteract::DeclareFields(f);
    f.Add("itemFilter", &ContainerPlayerPutter::itemFilter);
  }

  // The player, room in the container, a carried item (of the filter's type when filtered).
  [[nodiscard]] bool IsCanInteract(Character* character) override;
  void Interact(Character* character, ItemsContainer* itemsContainer) override;
  std::string_view TypeName() const override { return "ContainerPlayerPutter"; }
  const std::vector<engine::FieldInfo>& Fields() const override;

  corvane::Common::Runtime::Optional<ItemFilterElement> itemFilter;

 private:
  // The filter's item type; null without a filter (then any type matches).
  const InventorySystem::WorldItemType* FilterType() const;
};

}  // namespace Game::Scripts::Runtime::Interactions
