/*
 * Drives one shopper through callbacks: an arrival, a finished turn, an item landing in the cart
 * or a call from outside starts the next step. TrySelectTaker picks the shelf, WalkTo and Turn
 * bring the customer there, and setting _reachedTaker is what lets the shelf hand goods over.
 * OnChangedInventoryForTaking counts them and either goes back to TrySelectTaker or joins a queue.
 * From there PrepareToHandingPurchases comes before TakeHandingBox, whose landing callback starts
 * the walk to the door and OnExit. Setup has to run first, since the later steps rely on the list
 * and map it stores.
 */
#include "game/customers/customer.h"

#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/type_registration.h"
#include "game/characters/ai_movement.h"
#include "game/characters/ik_helper.h"
#include "game/characters/inventory/inventory_module.h"
#include "game/common/economy_ledger.h"
#include "game/common/world_canvas.h"
#include "game/customers/cart.h"
#include "game/customers/cash_desk.h"
#include "game/customers/customer_navigation_map.h"
#include "game/customers/customer_taker.h"
#include "game/customers/handing_box.h"
#include "game/inventory/stockpile.h"
#include "game/inventory/world_item_type.h"
#include "tweening/modules/rotation_module.h"
#include "tweening/tween.h"

namespace Game::Scripts::Runtime::Customers {

ENGINE_REGISTER_TYPE(Customer, "Customer");

namespace tw = corvane::Tweening::Runtime;
using Characters::AiMovement;
using Characters::IKHelper;
using Characters::InventoryModule;
using PanelType = UI::ICustomerRequestPanel::PanelType;

namespace {
constexpr float TURN_SECONDS = 0.3f;
}

InventorySystem::Stockpile* Customer::CartStockpile() const {
  InventoryModule* inventory = nullptr;
  return Owner() && Owner()->TryGetModule(inventory) ? inventory->Stockpile() : nullptr;
}

void Customer::Setup(CustomerNavigationMap* navigationMap, ShoppingList shoppingList) {
  _navigationMap = engine::Ref<CustomerNavigationMap>(navigationMap);
  _shoppingList = std::move(shoppingList);
  _state = State::Shopping;
  _enteredAt = engine::Time::UnscaledTime();
  _cashDesk.Reset();
  // Slots are reserved at the listed shelves before TrySelectTaker runs, because it looks up the
  // reserved slot to know where to walk. Holding them from the start also keeps a later shelf from
  // giving this customer's place away while it shops elsewhere.
  for (const ShoppingList::Entry& entry : _shoppingList.Entries())
    if (CustomerTaker* taker = entry.taker.Get()) taker->AddRequire(this);
  UI::IWorldCanvas* canvas = UI::IWorldCanvas::Current();
  engine::Template* panelTemplate = _requestPanelTemplate.Get();
  engine::GameObject* point = _requestPanelPoint.Get();
  if (canvas && panelTemplate && point)
    _activeRequestPanel = engine::Ref<engine::GameObject>(canvas->GetAndLink(panelTemplate->Prototype(), &point->GetTransform()));
  ShowPanel(PanelType::Request);
  TrySelectTaker();
  if (Cart* cart = _cart.Get()) {
    // TakeHandingBox hides the cart, so a customer reused for another visit needs it shown again
    // and its hands set up on it.
    cart->GetGameObject()->SetActive(true);
    IKHelper* hands = nullptr;
    if (Owner()->TryGetModule(hands)) cart->SetupIK(*hands);
  }
}

// Runs from Setup and after each counted item that leaves the list unfinished, so it returns early
// while the current shelf still owes goods. With 2 wanted, the first item stops at this check and
// the second moves the customer on.
void Customer::TrySelectTaker() {
  CustomerTaker* target = _targetTaker.Get();
  if (target && !_shoppingList.IsCompletedRequire(target)) return;
  // Must come before the target changes, since UnlinkTaker frees the slot at the old _targetTaker.
  UnlinkTaker();
  target = _shoppingList.GetRequireTaker();
  _targetTaker = engine::Ref<CustomerTaker>(target);
  UpdateRequest();
  engine::GameObject* slot = target->GetSlotTransform(this);
  if (!slot) {
    engine::Log::Error("Customer: no slot is reserved for it at " + target->GetGameObject()->Name(), GetGameObject());
    return;
  }
  WalkTo(slot->GetTransform().Position(), [this] { OnReachedTaker(); });
}

// Starts listening to the cart before the turn, so no item from this shelf arrives uncounted: the
// shelf serves customers for which IsReached holds, and _reachedTaker is set when the turn ends.
void Customer::OnReachedTaker() {
  CustomerTaker* target = _targetTaker.Get();
  if (!target) return;
  if (InventorySystem::Stockpile* cart = CartStockpile()) {
    cart->onChangedItems.Add<&Customer::OnChangedInventoryForTaking>(this);
    _watchedCart = engine::Ref<InventorySystem::Stockpile>(cart);
  }
  engine::GameObject* slot = target->GetSlotTransform(this);
  const engine::Quaternion rotation = slot ? slot->GetTransform().Rotation() : Owner()->GetTransform().Rotation();
  engine::Ref<CustomerTaker> turnedTo(target);
  Turn(Owner()->GetGameObject(), rotation, true, [this, turnedTo] {
    CustomerTaker* taker = turnedTo.Get();
    // The target may have changed or gone during the turn; this late callback must then not mark
    // the customer as standing there.
    if (!taker || _targetTaker.Get() != taker) return;
    _reachedTaker = turnedTo;
    taker->TryExtractItem();
  });
}

// Counts one unit toward the current shelf per added item, without looking at the item's type;
// removals are ignored. An unfinished list refreshes the bubble and lets TrySelectTaker decide
// whether to stay.
void Customer::OnChangedInventoryForTaking(bool isAdded, InventorySystem::WorldItem*) {
  CustomerTaker* target = _targetTaker.Get();
  if (!isAdded || !target) return;
  _shoppingList.Increment(target);
  if (!_shoppingList.IsCompletedList()) {
    UpdateRequest();
    TrySelectTaker();
    return;
  }
  UnlinkTaker();
  CustomerNavigationMap* map = _navigationMap.Get();
  CashDesk* desk = map ? map->GetNearestCashDeskOnFloor(Owner()->GetTransform().Position()) : nullptr;
  if (!desk) {
    engine::Log::Error("Customer: no cash desk is registered to pay at", GetGameObject());
    return;
  }
  // State and desk are stored before the customer enters the queue, so code that runs during that
  // call already sees them.
  _state = State::Queueing;
  _cashDesk = engine::Ref<CashDesk>(desk);
  desk->AddCustomerToQueue(this);
  ShowPanel(PanelType::CashDesk);
}

// Can be called repeatedly: with no target and no watched cart it changes nothing. The stockpile
// comes from _watchedCart, not from a new lookup, so the handler is removed from the same one it
// was added to.
void Customer::UnlinkTaker() {
  CustomerTaker* target = _targetTaker.Get();
  if (InventorySystem::Stockpile* cart = _watchedCart.Get()) cart->onChangedItems.Remove<&Customer::OnChangedInventoryForTaking>(this);
  _watchedCart.Reset();
  if (target) target->RemoveRequire(this);
  _targetTaker.Reset();
  _reachedTaker.Reset();
}

void Customer::PrepareToHandingPurchases(std::function<void()> onCompleted) {
  IKHelper* hands = nullptr;
  if (Owner()->TryGetModule(hands)) hands->SetActiveHandsRig(false);
  engine::GameObject* visual = _visual ? _visual.Get() : Owner()->GetGameObject();
  // The direction is world -Z, however the customer stood in the queue.
  Turn(visual, engine::Quaternion::LookRotation({0, 0, -1}), true, std::move(onCompleted));
}

void Customer::TakeHandingBox(HandingBox* handingBox, std::function<void()> onComplete) {
  // Identity in self space cancels the world-space turn to the counter for the walk out.
  if (engine::GameObject* visual = _visual.Get()) Turn(visual, engine::Quaternion::Identity(), false, {});
  if (Cart* cart = _cart.Get()) cart->GetGameObject()->SetActive(false);
  IKHelper* hands = nullptr;
  if (Owner()->TryGetModule(hands)) handingBox->SetupIK(*hands);
  _grabbedHandingBox = engine::Ref<HandingBox>(handingBox);
  engine::GameObject* point = _handingBoxPoint ? _handingBoxPoint.Get() : Owner()->GetGameObject();
  engine::Ref<engine::GameObject> holdAt(point);
  engine::Ref<HandingBox> box(handingBox);
  // The target is passed as getters, so the jump can follow a hold point that moves meanwhile. If
  // the point is gone they fall back to the origin and no rotation.
  handingBox->JumpTo(
      InventorySystem::WorldItem::PositionGetter([holdAt] {
        engine::GameObject* p = holdAt.Get();
        return p ? p->GetTransform().Position() : engine::Vector3{};
      }),
      InventorySystem::WorldItem::RotationGetter([holdAt] {
        engine::GameObject* p = holdAt.Get();
        return p ? p->GetTransform().Rotation() : engine::Quaternion::Identity();
      }),
      engine::Vector3::One(), engine::Action([this, box, holdAt, onComplete] {
        HandingBox* b = box.Get();
        engine::GameObject* p = holdAt.Get();
        if (b && p) b->GetGameObject()->SetParent(p, true);
        // The caller finishes its part before the state becomes Leaving and the walk to the door
        // begins.
        if (onComplete) onComplete();
        _state = State::Leaving;
        ShowPanel(PanelType::Reaction);
        CustomerNavigationMap* map = _navigationMap.Get();
        engine::GameObject* door = map ? map->LevelExitPoint() : nullptr;
        if (!door) {
          engine::Log::Error("Customer: the navigation map has no level exit point", GetGameObject());
          return;
        }
        WalkTo(door->GetTransform().Position(), [this] { OnExit(); });
      }));
}

// Lets go of box, panel and desk before raising onExitFromLevel last, because a listener may put
// the customer to new use at once.
void Customer::OnExit() {
  _shoppingList.Clear();
  _cashDesk.Reset();
  if (HandingBox* box = _grabbedHandingBox.Get()) box->ReturnToPool();
  _grabbedHandingBox.Reset();
  ReleasePanel();
  _state = State::Idle;
  EconomyLedger::CustomerLeft(engine::Time::UnscaledTime() - _enteredAt);
  onExitFromLevel.Invoke(this);
}

// A customer disabled while shopping gives its current slot back and stops listening to its cart.
void Customer::OnDisable() {
  _turnTween.StopIfAlive(false);
  UnlinkTaker();
}

void Customer::UpdateRequest() {
  CustomerTaker* target = _targetTaker.Get();
  auto* panel = _activeRequestPanel ? _activeRequestPanel->GetComponent<UI::ICustomerRequestPanel>() : nullptr;
  if (!target || !panel) return;
  const InventorySystem::WorldItemType* type = target->GetSlotType();
  panel->SetRequest(type ? type->icon.Get() : nullptr, _shoppingList.GetRequireCompletedValue(target),
                    _shoppingList.GetRequireValue(target));
}

void Customer::ShowPanel(PanelType type) {
  auto* panel = _activeRequestPanel ? _activeRequestPanel->GetComponent<UI::ICustomerRequestPanel>() : nullptr;
  if (panel) panel->EnablePanel(type);
}

void Customer::ReleasePanel() {
  engine::GameObject* panel = _activeRequestPanel.Get();
  _activeRequestPanel.Reset();
  if (UI::IWorldCanvas* canvas = UI::IWorldCanvas::Current(); canvas && panel) canvas->ReturnToPool(panel);
}

// Failure is logged and not retried here: without a movement module onArrived is dropped and the
// visit stays at its current step.
void Customer::WalkTo(const engine::Vector3& position, std::function<void()> onArrived) {
  AiMovement* movement = nullptr;
  if (!Owner()->TryGetModule(movement)) {
    engine::Log::Error("Customer: needs an AiMovement module", GetGameObject());
    return;
  }
  if (!movement->SetDestination(position, std::move(onArrived)))
    engine::Log::Error("Customer: cannot walk to its next place", GetGameObject());
}

void Customer::Turn(engine::GameObject* target, const engine::Quaternion& rotation, bool world,
                    std::function<void()> onComplete) {
  // One handle serves all turns, so a new turn replaces the one still running, even on another
  // object.
  _turnTween.StopIfAlive(false);
  _turnTween = tw::Tween::Create(TURN_SECONDS);
  _turnTween.AddModule(tw::RotationModule::Get(target, tw::RotationAggregator(rotation), world ? tw::Space::World : tw::Space::Self));
  engine::Ref<Customer> self(this);
  // The callbacks passed in capture a plain this, so the customer's reference is checked before
  // they run.
  _turnTween.AddOnComplete([self, onComplete] {
    if (self && onComplete) onComplete();
  });
  _turnTween.Push(tw::UpdateType::Update);
}

}  // namespace Game::Scripts::Runtime::Customers
