/*
 * Builds a fresh picture of the store from the active components in the loaded scenes. Scan finds
 * the player first, then the makers, because each container is tagged with its maker, and then the
 * containers, because the customers' demand is added to the shelves already listed. Desks, money
 * piles, spots, ways between floors and the tutorial's container follow. RefreshPlayer updates
 * only the player's place and path state, through the movement pointer that Scan found. The
 * entries hold raw component pointers, which the view does not keep alive.
 */
#include "app/shopfloor/autopilot/store_view.h"

#include <algorithm>

#include "engine/asset_store.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/world.h"
#include "game/characters/interaction/interaction_detector.h"
#include "game/characters/inventory/inventory_module.h"
#include "game/characters/player/holle_overrider.h"
#include "game/characters/player/player.h"
#include "game/characters/player/player_movement.h"
#include "game/characters/player/vertical_path_movement_overrider.h"
#include "game/common/economy_snapshot.h"
#include "game/customers/cash_desk.h"
#include "game/customers/cashed_amount_container.h"
#include "game/customers/cashier_assistant_purchase.h"
#include "game/customers/customer.h"
#include "game/customers/customer_taker.h"
#include "game/interactions/container_player_putter.h"
#include "game/interactions/container_player_taker.h"
#include "game/interactions/creatable_items_container.h"
#include "game/interactions/garbage_can.h"
#include "game/interactions/items_maker.h"
#include "game/interactions/openable/openable_content.h"
#include "game/interactions/purchasing/purchasing_spot.h"
#include "game/inventory/stockpile.h"
#include "game/inventory/world_item_type.h"
#include "game/tutorial/sequence_branch.h"
#include "game/tutorial/stockpile_tutorial.h"
#include "mvvm/data_model_property.h"

namespace shopfloor::autopilot {
namespace {

using Rt::Characters::HolleOverrider;
using Rt::Characters::VerticalPathMovementOverrider;
using Rt::Customers::CashDesk;
using Rt::Customers::CashedAmountContainer;
using Rt::Customers::CashierAssistantPurchase;
using Rt::Customers::Customer;
using Rt::Customers::CustomerTaker;
using Rt::Interactions::ContainerPlayerPutter;
using Rt::Interactions::ContainerPlayerTaker;
using Rt::Interactions::CreatableItemsContainer;
using Rt::Interactions::GarbageCan;
using Rt::Interactions::ItemsContainer;
using Rt::Interactions::ItemsMaker;
using Rt::Interactions::PurchasingSpot;

// The middle of the object's trigger zone (where the player stands to use it), on its floor.
Place ZoneOf(const engine::Component& c) {
  engine::GameObject* object = c.GetGameObject();
  // The object's own position gives the floor, and also x when it has no enabled trigger.
  engine::Vector3 p = object->GetTransform().Position();
  Place place{p.x, p.y};
  for (engine::Collider* collider : object->GetComponents<engine::Collider>())
    if (collider->IsTrigger() && collider->Enabled()) {
      engine::Aabb box = collider->Bounds();
      // Only x comes from the trigger: a box from 2 to 5 gives 3.5. The first enabled trigger
      // decides.
      place.x = (box.min.x + box.max.x) * 0.5f;
      break;
    }
  return place;
}

Place PlaceOf(const engine::GameObject& object) {
  engine::Vector3 p = object.GetTransform().Position();
  return {p.x, p.y};
}

// Every active component of type T in the loaded scenes.
template <class T>
void Collect(std::vector<T*>& out) {
  out.clear();
  engine::World& world = engine::World::Current();
  std::vector<engine::Scene> scenes = world.LoadedScenes();
  // The persistent scene is added so that components living there are found as well.
  scenes.push_back(world.PersistentScene());
  std::vector<T*> found;
  for (const engine::Scene& scene : scenes)
    for (engine::GameObject* root : scene.RootObjects()) {
      if (!root->ActiveInHierarchy()) continue;
      root->GetComponentsInChildren<T>(found);
      // An active root can still have inactive children or disabled components, so each one is
      // tested.
      for (T* t : found)
        if (t->IsActiveAndEnabled()) out.push_back(t);
    }
}

// A container without openable content has nothing to unlock and counts as open.
bool IsOpen(ItemsContainer& container) {
  Rt::IOpenableContent* content = container.OpenableContent();
  return !content || content->IsOpened();
}

// The good is the GUID of the type the container creates, or else of the type its putter's filter
// admits. An empty result means neither is known, and Scan then leaves the container out.
std::string GoodOf(ItemsContainer& container) {
  if (auto* creatable = dynamic_cast<CreatableItemsContainer*>(&container))
    if (auto* type = creatable->CreatedType()) return type->GUID();
  if (auto* putter = container.TryGetInteract<ContainerPlayerPutter>())
    if (putter->itemFilter)
      if (auto* type = putter->itemFilter.value.GetMember()) return type->GUID();
  return {};
}

}  // namespace

// Counts duplicates: a stack of a, b, a gives 2 for a.
int StoreView::Carried(const std::string& good) const {
  return static_cast<int>(std::count(stack.begin(), stack.end(), good));
}

// Needs a movement component that still exists: the test covers null and inactive, not a destroyed
// object. On false the place and path state keep their old values.
bool StoreView::RefreshPlayer() {
  if (!movement || !movement->GetGameObject()->ActiveInHierarchy()) return false;
  player = PlaceOf(*movement->GetGameObject());
  onPath = movement->CurrentOverrider() && movement->CurrentOverrider()->IsOverrided();
  return true;
}

bool StoreView::Scan() {
  *this = StoreView();
  std::vector<Rt::Characters::Player*> players;
  Collect(players);
  // The view was reset above, so a false return here or below leaves no zones from an earlier
  // scan.
  if (players.empty()) return false;
  engine::GameObject* playerObject = players.front()->GetGameObject();
  movement = playerObject->GetComponent<Rt::Characters::PlayerMovement>();
  inventory = playerObject->GetComponent<Rt::Characters::InventoryModule>();
  detector = playerObject->GetComponent<Rt::Characters::InteractionDetector>();
  if (!movement || !inventory || !inventory->Stockpile()) return false;
  player = PlaceOf(*playerObject);
  onPath = movement->CurrentOverrider() && movement->CurrentOverrider()->IsOverrided();
  // Carried compares these ids with the GUIDs from GoodOf.
  inventory->Stockpile()->ExtractItemsIds(stack);
  stackFull = inventory->IsFull();
  // Without the wallet property the balance keeps its default.
  if (auto* money = engine::AssetStore::Get<corvane::MVVM::Runtime::DataModelProperty<std::int32_t>>(
          Rt::EconomySnapshot::WALLET_BALANCE))
    balance = money->Value();

  std::vector<ItemsMaker*> makers;
  Collect(makers);
  // A maker's output and its inputs all get the same maker pointer. FetchFor relies on this to go
  // from an empty output to the trays that feed it.
  auto makerOf = [&](ItemsContainer* c) -> ItemsMaker* {
    for (ItemsMaker* m : makers) {
      if (m->OutputContainer() == c) return m;
      for (const auto& input : m->InputContainers())
        if (input.Get() == c) return m;
    }
    return nullptr;
  };

  std::vector<ItemsContainer*> containers;
  Collect(containers);
  for (ItemsContainer* c : containers) {
    if (!IsOpen(*c) || !c->ContainerStockpile()) continue;
    // Money containers are listed as piles further down, not as sources or shelves.
    if (dynamic_cast<CashedAmountContainer*>(c)) continue;
    Container entry{
        c, ZoneOf(*c), GoodOf(*c), c->ContainerStockpile()->ContainsCount(), c->ContainerStockpile()->Capacity(),
        0, 0,          makerOf(c)};
    if (entry.good.empty()) continue;
    // The order matters: a container with both interactions is listed as a source only, and one
    // with neither is dropped.
    if (c->TryGetInteract<ContainerPlayerTaker>())
      sources.push_back(std::move(entry));
    else if (c->TryGetInteract<ContainerPlayerPutter>())
      shelves.push_back(std::move(entry));
  }
  std::vector<CustomerTaker*> takers;
  Collect(takers);
  std::vector<Customer*> customers;
  Collect(customers);
  for (CustomerTaker* taker : takers)
    for (Container& shelf : shelves)
      if (shelf.container == taker->Container()) {
        // wanted adds up what the takers require, needed what the customers' lists still lack.
        // Entries of 3 with 1 completed and 2 with 2 completed make needed 2; the max keeps an
        // overfilled entry from lowering the sum.
        shelf.wanted += static_cast<int>(taker->RequireCount());
        for (Customer* customer : customers)
          for (const auto& entry : customer->List().Entries())
            if (entry.taker.Get() == taker) shelf.needed += std::max(0, entry.require - entry.completed);
      }

  std::vector<CashierAssistantPurchase*> assistants;
  Collect(assistants);
  std::vector<CashDesk*> cashDesks;
  Collect(cashDesks);
  for (CashDesk* d : cashDesks) {
    Desk desk{d, ZoneOf(*d), false, d->ReadyToHandingCustomer() != nullptr, d->QueueCount()};
    // A purchase counts only once its assistant exists and its desk is this one; a single match is
    // enough.
    for (CashierAssistantPurchase* a : assistants)
      desk.hasAssistant = desk.hasAssistant || (a->Assistant() && a->Desk() == d);
    desks.push_back(desk);
  }
  std::vector<CashedAmountContainer*> moneyPiles;
  Collect(moneyPiles);
  // An empty pile is listed too, with 0 notes; ChooseGoal passes over it, and a Collect under way
  // ends on that count.
  for (CashedAmountContainer* p : moneyPiles)
    if (IsOpen(*p) && p->ContainerStockpile())
      piles.push_back({p, ZoneOf(*p), p->ContainerStockpile()->ContainsCount()});

  std::vector<PurchasingSpot*> purchasingSpots;
  Collect(purchasingSpots);
  // Opened spots are left out, so a Pay goal ends when its spot opens. The amount left is the goal
  // less the progress: 500 with 120 paid leaves 380.
  for (PurchasingSpot* s : purchasingSpots)
    if (auto* content = s->Content(); content && !content->IsOpened())
      spots.push_back({s, ZoneOf(*s), content->ProgressGoal() - content->CurrentProgress()});

  std::vector<VerticalPathMovementOverrider*> stairs;
  Collect(stairs);
  // Both triggers are needed, as their positions are the two ends of the staircase. An unusable
  // one is left out, so Reachable finds no way up by it.
  for (VerticalPathMovementOverrider* s : stairs)
    if (s->IsUsable() && s->StartTrigger() && s->EndTrigger())
      staircases.push_back({s, PlaceOf(*s->StartTrigger()), PlaceOf(*s->EndTrigger())});
  std::vector<HolleOverrider*> floorHoles;
  Collect(floorHoles);
  for (HolleOverrider* h : floorHoles) holes.push_back(ZoneOf(*h));
  std::vector<GarbageCan*> cans;
  Collect(cans);
  for (GarbageCan* g : cans) garbageCans.push_back(ZoneOf(*g));

  std::vector<Rt::Sequencer::TutorialSequenceBranch*> tutorials;
  Collect(tutorials);
  // Only an unfinished stockpile step that has a container sets the target; if several branches
  // have one, the last wins. ChooseGoal matches it by pointer against the sources and shelves.
  for (auto* branch : tutorials)
    if (auto* step = dynamic_cast<Rt::Tutorial::StockpileTutorial*>(branch->CurrentSequence()))
      if (!step->IsCompletedSequence() && step->Container()) tutorialTarget = step->Container();
  return true;
}

}  // namespace shopfloor::autopilot
