// A customer's whole visit. Setup reserves a slot at every shelf of its list, shows its
// request bubble and walks to the first unfinished shelf; standing there (turned to the
// shelf) it receives items into its cart until that shelf's count is reached, then moves on.
// With the list complete it frees its last slot, joins the queue of the nearest cash desk and
// waits; at the head of the queue it turns to the counter, its purchases are packed, it takes
// the box and carries it out through the door, where onExitFromLevel hands it back.
//
// States: spawned -> heading to a shelf -> at the shelf -> ... -> queueing -> ready at the
// desk -> being served -> carrying the box out -> gone (returned to its pool).
#pragma once

#include <functional>

#include "engine/event.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/template.h"
#include "game/common/character.h"
#include "game/common/customer_request_panel.h"
#include "game/common/economy_holdings.h"
#include "game/customers/shopping_list.h"
#include "tweening/tween_handle.h"

namespace Game::Scripts::Runtime::InventorySystem {
class Stockpile;
class WorldItem;
}

namespace Game::Scripts::Runtime::Customers {

class Cart;
class CashDesk;
class CustomerNavigationMap;
class CustomerTaker;
class HandingBox;

class Customer : public CharacterModule, public IEconomyCustomer {
 public:
  enum class State { Idle, Shopping, Queueing, Leaving };

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_handingBoxPoint", &Customer::_handingBoxPoint)
        .Add("_visual", &Customer::_visual)
        .Add("_cart", &Customer::_cart)
        .Add("_requestPanelPoint", &Customer::_requestPanelPoint)
        .Add("_requestPanelTemplate", &Customer::_requestPanelTemplate);
  }

  // Starts the visit with list (held by the customer until it leaves).
  void Setup(CustomerNavigationMap* navigationMap, ShoppingList shoppingList);
  void TrySelectTaker();
  void UnlinkTaker();
  [[nodiscard]] bool IsReached(const CustomerTaker* taker) const { return _reachedTaker && _reachedTaker.Get() == taker; }
  // Hands off the cart, turn to the counter; then onCompleted.
  void PrepareToHandingPurchases(std::function<void()> onCompleted);
  // Takes the packed box into its hands (onComplete once it holds it) and leaves.
  void TakeHandingBox(HandingBox* handingBox, std::function<void()> onComplete);

  double EnteredAt() const override { return _enteredAt; }
  const ShoppingList& List() const { return _shoppingList; }
  CustomerTaker* TargetTaker() const { return _targetTaker.Get(); }
  CustomerTaker* ReachedTaker() const { return _reachedTaker.Get(); }
  HandingBox* GrabbedHandingBox() const { return _grabbedHandingBox.Get(); }
  CashDesk* QueuedDesk() const { return _cashDesk.Get(); }
  State CurrentState() const { return _state; }
  Cart* GetCart() const { return _cart.Get(); }
  engine::GameObject* RequestPanel() const { return _activeRequestPanel.Get(); }
  // The customer's carried stockpile (its cart's goods).
  InventorySystem::Stockpile* CartStockpile() const;

  // Raised at the door.
  engine::Event<Customer*> onExitFromLevel;

 protected:
  void Init() override {}
  void OnDisable() override;

 private:
  void OnReachedTaker();
  void OnChangedInventoryForTaking(bool isAdded, InventorySystem::WorldItem* item);
  void UpdateRequest();
  void ShowPanel(UI::ICustomerRequestPanel::PanelType type);
  void WalkTo(const engine::Vector3& position, std::function<void()> onArrived);
  // Turns target to rotation in 0.3 s (world or self space); then onComplete.
  void Turn(engine::GameObject* target, const engine::Quaternion& rotation, bool world, std::function<void()> onComplete);
  void OnExit();
  void ReleasePanel();
  void SetHandsOn(engine::GameObject* left, engine::GameObject* right);

  engine::Ref<engine::GameObject> _handingBoxPoint;
  engine::Ref<engine::GameObject> _visual;
  engine::Ref<Cart> _cart;
  engine::Ref<engine::GameObject> _requestPanelPoint;
  engine::Ref<engine::Template> _requestPanelTemplate;

  engine::Ref<CustomerNavigationMap> _navigationMap;
  ShoppingList _shoppingList;
  engine::Ref<CustomerTaker> _targetTaker;
  engine::Ref<CustomerTaker> _reachedTaker;
  engine::Ref<HandingBox> _grabbedHandingBox;
  engine::Ref<engine::GameObject> _activeRequestPanel;
  engine::Ref<CashDesk> _cashDesk;
  engine::Ref<InventorySystem::Stockpile> _watchedCart;
  corvane::Tweening::Runtime::TweenHandle _turnTween;
  State _state = State::Idle;
  double _enteredAt = 0;
};

}  // namespace Game::Scripts::Runtime::Customers
