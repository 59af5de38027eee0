/*
 * Serves a desk by listening to its accessibility event and interacting as soon as the desk allows
 * it. SetTargetCashDesk moves the subscription from the old desk to the new one.
 */
#include "game/customers/cashier_assistant.h"

#include "engine/type_registration.h"
#include "game/customers/cash_desk.h"

namespace Game::Scripts::Runtime::Customers {

ENGINE_REGISTER_TYPE(CashierAssistant, "CashierAssistant");

void CashierAssistant::SetTargetCashDesk(CashDesk* cashDesk) {
  Unsubscribe();
  _cashDesk = engine::Ref<CashDesk>(cashDesk);
  if (cashDesk) {
    cashDesk->onChangedAccessibility().Add<&CashierAssistant::TryWork>(this);
    // Remembers which desk holds the subscription, so Unsubscribe removes it from that one.
    _watched = _cashDesk;
  }
  // A customer who became ready earlier has already raised the event, so the desk is asked once
  // directly.
  TryWork();
}

void CashierAssistant::TryWork() {
  CashDesk* desk = _cashDesk.Get();
  if (desk && Owner() && desk->IsCanInteract(Owner())) desk->Interact(Owner(), nullptr);
}

void CashierAssistant::ShowPreview() {
  if (auto* camera = _previewCamera.Get()) camera->Select();
}

void CashierAssistant::OnDestroy() { Unsubscribe(); }

void CashierAssistant::Unsubscribe() {
  if (CashDesk* desk = _watched.Get()) desk->onChangedAccessibility().Remove<&CashierAssistant::TryWork>(this);
  _watched.Reset();
}

}  // namespace Game::Scripts::Runtime::Customers
