// Interactions: everything the player does in the store happens in an interaction zone that
// the character's detector starts and stops. This folder holds the containers (shelves, trays,
// money piles) with their player actions, the item sources that create goods into them
// (makers, start packs, regrowing sources) and the garbage can.
//
// ItemsContainer: a stockpile with one player action (putting carried items in, or taking
// items out). While a character stands in the zone the container moves one item per delay
// for as long as the action can, then reports completion; every change of its stockpile
// raises onChangedAccessibility, which lets the detector start it again. A container that
// belongs to purchasable content cannot interact until that content is opened.
//
// Decisions:
// - A container with no action or no stockpile is an authoring fault: it says so once, naming
//   itself, when it first becomes active, and never interacts; the rest of the level plays.
// - The capacity panel shows the good of a putter's filter, or (in derived containers) the
//   good they create. A container that belongs to no content shows it from its first
//   activation; content loaded as closed hides it again until the content opens.
// - A transfer routine holds its character by weak reference and ends silently when the
//   character is gone.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/common/optional.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/ordered_map.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "game/common/character.h"
#include "game/common/interaction.h"
#include "game/common/openable_content.h"
#include "game/interactions/container_player_interact.h"
#include "game/inventory/world_item.h"
#include "game/inventory/world_item_type.h"

namespace Game::Scripts::Runtime::Interactions {

class ItemsContainer : public engine::Component, public IInteraction, public IOpenableContentReceiver {
 public:
  // The capacity panel above the container.
  struct UiCapacity {
    engine::Ref<engine::Template> _stockpileCapacity;
    engine::Ref<engine::GameObject> _point;
    engine::Ref<engine::GameObject> _activeUiCapacity;

    template <class T>
    static void DeclareFields(engine::FieldList<T>& f) {
      f.Add("_stockpileCapacity", &UiCapacity::_stockpileCapacity).Add("_point", &UiCapacity::_point);
    }
  };

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_playerInteract", &ItemsContainer::_playerInteract).Add("_uiCapacity", &ItemsContainer::_uiCapacity);
  }

  // The registered type name, for messages.
  virtual std::string_view TypeName() const { return "ItemsContainer"; }
  engine::Event<>& onChangedAccessibility() override { return _onChangedAccessibility; }
  engine::Event<IInteraction*>& onHardUnregister() override { return _onHardUnregister; }
  // The content (when known) is opened and the action can.
  [[nodiscard]] bool IsCanInteract(Character* character) override;
  void Interact(Character* character, std::function<void()> onPostInteractCompleted) override;
  void StopInteract(Character* character) override;

  void OnContentOpened() override;
  void OnContentLoaded(IOpenableContent* openableContent) override;

  InventorySystem::Stockpile* ContainerStockpile() const;
  [[nodiscard]] bool HasItemInContainers() const;
  // Takes the last item of any type; null and false when empty.
  [[nodiscard]] bool ExtractItemFromContainer(InventorySystem::WorldItem*& item);
  ContainerPlayerInteract* GetAvailableInteract(Character* character);
  template <class T>
  T* TryGetInteract() const {
    return dynamic_cast<T*>(_playerInteract.get());
  }
  // The filter's member of a putter with an enabled filter; otherwise logs why there is none.
  InventorySystem::WorldItemTypeProperty* GetItemTypeMember();
  const InventorySystem::WorldItemType* GetItemType();
  static std::vector<InventorySystem::WorldItem*> SpawnItem(InventorySystem::WorldItemTypeProperty* worldItemType,
                                                            int count);

  void TryShowCapacity();
  [[nodiscard]] bool IsCapacityShown() const { return _uiCapacity.value._activeUiCapacity.Get() != nullptr; }
  [[nodiscard]] bool IsInteracting(Character* character) const { return _postProcess.ContainsKey(character); }
  IOpenableContent* OpenableContent() const;

  // Code-made containers (tests): the action and, optionally, the capacity panel.
  void Setup(std::unique_ptr<ContainerPlayerInteract> playerInteract, engine::Template* capacityPanel = nullptr,
             engine::GameObject* capacityPoint = nullptr);

 protected:
  void Awake() override;
  void OnDestroy() override;

  virtual void OnInited() {}
  virtual void OnChangedStockpile(bool isAdded, InventorySystem::WorldItem* item);
  // The good the capacity panel shows: a putter's filter type.
  virtual InventorySystem::WorldItemTypeProperty* CapacityItemType() const;
  // Authoring faults found at the first activation, each logged naming the container.
  virtual bool Validate();

  std::unique_ptr<ContainerPlayerInteract> _playerInteract;
  corvane::Common::Runtime::Optional<UiCapacity> _uiCapacity;

 private:
  engine::Routine Transfer(engine::Ref<Character> character, std::function<void()> onPostInteractCompleted);
  void HideCapacity();
  void OnStockpileChanged(bool isAdded, InventorySystem::WorldItem* item) { OnChangedStockpile(isAdded, item); }

  engine::OrderedMap<Character*, engine::RoutineHandle> _postProcess;
  IOpenableContent* _openableContent = nullptr;
  engine::Ref<engine::Object> _openableAlive;
  engine::Ref<InventorySystem::Stockpile> _watched;
  engine::Event<> _onChangedAccessibility;
  engine::Event<IInteraction*> _onHardUnregister;
  bool _isValid = false;
};

}  // namespace Game::Scripts::Runtime::Interactions
