// The one player action of a container, owned by it: moving one item between the player's
// carried stack and the container's stockpile. The concrete action is chosen while authoring:
//   "_playerInteract": {"type": "ContainerPlayerPutter" | "ContainerPlayerTaker", "fields": {...}}
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/fields.h"
#include "game/common/character.h"
#include "game/inventory/stockpile.h"
#include "mvvm/value_provider.h"

namespace Game::Scripts::Runtime::Characters {
class InventoryModule;
}

namespace Game::Scripts::Runtime::Interactions {

class ItemsContainer;

class ContainerPlayerInteract {
 public:
  virtual ~ContainerPlayerInteract() = default;

  // Base: the character is the player.
  [[nodiscard]] virtual bool IsCanInteract(Character* character);
  // Moves one item.
  virtual void Interact(Character* character, ItemsContainer* itemsContainer) = 0;

  // Seconds between two item moves (an inline value unless authored as a property).
  corvane::MVVM::Runtime::ValueProvider<float> postInteractionDelay{0.2f};
  engine::Ref<InventorySystem::Stockpile> stockpile;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("postInteractionDelay", &ContainerPlayerInteract::postInteractionDelay)
        .Add("stockpile", &ContainerPlayerInteract::stockpile);
  }

  // The authored type name and fields of the concrete action, and a fresh one of its kind.
  virtual std::string_view TypeName() const = 0;
  virtual const std::vector<engine::FieldInfo>& Fields() const = 0;
  virtual std::unique_ptr<ContainerPlayerInteract> New() const = 0;
  // This action as its concrete class, as the field list expects it.
  virtual void* Self() = 0;
  virtual const void* Self() const = 0;

 protected:
  // The player's carried inventory; null when the character is not the player or has none.
  static Characters::InventoryModule* PlayerInventory(Character* character);
};

// The authoring glue of a concrete action D.
template <class D>
class ContainerPlayerInteractOf : public ContainerPlayerInteract {
 public:
  std::unique_ptr<ContainerPlayerInteract> New() const override { return std::make_unique<D>(); }
  void* Self() override { return static_cast<D*>(this); }
  const void* Self() const override { return static_cast<const D*>(this); }
};

}  // namespace Game::Scripts::Runtime::Interactions

namespace engine {

template <>
struct FieldTraits<std::unique_ptr<Game::Scripts::Runtime::Interactions::ContainerPlayerInteract>> {
  using Action = Game::Scripts::Runtime::Interactions::ContainerPlayerInteract;
  static void Load(std::unique_ptr<Action>& v, const Json& j, LoadContext& ctx);
  static void Copy(std::unique_ptr<Action>& dst, const std::unique_ptr<Action>& src, CopyContext& ctx);
  static Json Show(const std::unique_ptr<Action>& v);
};

}  // namespace engine
