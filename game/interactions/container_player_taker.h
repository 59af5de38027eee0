// The action of a producer's output tray, a source or a money pile: the container's last item
// goes to the player's inventory, which stacks it or, for a pickup, cashes it in.
#pragma once

#include "game/interactions/container_player_interact.h"

namespace Game::Scripts::Runtime::Interactions {

class ContainerPlayerTaker : public ContainerPlayerInteractOf<ContainerPlayerTaker> {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    ContainerPlayerInteract::DeclareFields(f);
    f.Add("isPickup", &ContainerPlayerTaker::isPickup);
  }

  // The player, an item in the container, and room on the stack unless the items are pickups.
  [[nodiscard]] bool IsCanInteract(Character* character) override;
  void Interact(Character* character, ItemsContainer* itemsContainer) override;
  std::string_view TypeName() const override { return "ContainerPlayerTaker"; }
  const std::vector<engine::FieldInfo>& Fields() const override;

  // The taken items are pickups: the player's stack need not have room.
  bool isPickup = false;
};

}  // namespace Game::Scripts::Runtime::Interactions
