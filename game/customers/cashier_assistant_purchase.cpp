/*
 * Brings a pooled assistant to its desk in one of two ways. A fresh purchase runs through
 * OnContentOpened, a walk to the entry point, OnReachedEntry, a glide and a turn; content loaded
 * as open puts the assistant straight at the desk point. Both take the assistant through
 * TakeAssistant and end in SetTargetCashDesk, which starts the serving.
 */
#include "game/customers/cashier_assistant_purchase.h"

#include "core/delayed_calls/delayed_call.h"
#include "engine/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/transform.h"
#include "engine/type_registration.h"
#include "game/characters/ai_movement.h"
#include "game/customers/cash_desk.h"
#include "game/customers/cashier_assistant.h"
#include "tweening/modules/rotation_module.h"
#include "tweening/tween.h"

namespace Game::Scripts::Runtime::Customers {

ENGINE_REGISTER_TYPE(CashierAssistantPurchase, "CashierAssistantPurchase");

namespace tw = corvane::Tweening::Runtime;
using corvane::Common::Runtime::DelayedCall;

CashierAssistant* CashierAssistantPurchase::TakeAssistant() {
  // One purchase yields one assistant: if content is reported both as loaded and as opened, the
  // second caller gets null and stops quietly.
  if (_assistant) return nullptr;
  if (!_assistantPool.Pool() || !_cashDeskPoint || !_cashDesk) {
    engine::Log::Error("CashierAssistantPurchase: needs an assistant pool, a desk point and a cash desk", GetGameObject());
    return nullptr;
  }
  CashierAssistant* assistant = _assistantPool.Get();
  if (!assistant) return nullptr;
  // Callers go on to use Owner() and its modules within the same call, so initialisation cannot be
  // left for later.
  if (auto* character = assistant->GetGameObject()->GetComponent<Character>()) character->ForceInit();
  if (_previewCamera) assistant->SetPreviewCamera(_previewCamera.Get());
  _assistant = engine::Ref<CashierAssistant>(assistant);
  return assistant;
}

void CashierAssistantPurchase::OnContentOpened() {
  CashierAssistant* assistant = TakeAssistant();
  if (!assistant) return;
  Characters::AiMovement* movement = nullptr;
  const engine::Vector3 from = _spawnPoint ? _spawnPoint->GetTransform().Position() : GetTransform().Position();
  assistant->GetTransform().SetPosition(from);
  if (!assistant->Owner()->TryGetModule(movement) || !_cashDeskEntryPoint) {
    engine::Log::Error("CashierAssistantPurchase: the assistant needs AiMovement and a desk entry point", GetGameObject());
    return;
  }
  // The navigation agent is warped to the same point before a destination is set, so that the path
  // starts at the spawn point.
  if (engine::NavMeshAgent* agent = movement->Agent()) agent->Warp(from);
  assistant->ShowPreview();
  if (!movement->SetDestination(_cashDeskEntryPoint->GetTransform().Position(), [this] { OnReachedEntry(); }))
    engine::Log::Error("CashierAssistantPurchase: the desk entry point cannot be reached", GetGameObject());
}

void CashierAssistantPurchase::OnReachedEntry() {
  CashierAssistant* assistant = _assistant.Get();
  Characters::AiMovement* movement = nullptr;
  if (!assistant || !assistant->Owner()->TryGetModule(movement)) return;
  // Path following goes off before the glide, as the last stretch to the desk point is moved
  // directly and the two would compete for the position.
  movement->SetActiveAI(false);
  const float glide = movement->SmoothMoveToPoint(_cashDeskPoint->GetTransform().Position(), {});
  // SmoothMoveToPoint returns its duration, which serves as the wait. The assistant and the point
  // are looked up again afterwards because either may be gone by then.
  DelayedCall::WaitForSeconds(this, glide, [this] {
    CashierAssistant* a = _assistant.Get();
    if (!a || !_cashDeskPoint) return;
    _turnTween.StopIfAlive(false);
    _turnTween = tw::Tween::Create(TURN_SECONDS);
    _turnTween.AddModule(tw::RotationModule::Get(a->Owner()->GetGameObject(),
                                                 tw::RotationAggregator(_cashDeskPoint->GetTransform().Rotation()), tw::Space::World));
    _turnTween.Push(tw::UpdateType::Update);
    // Serving starts together with the turn, not after its 0.3 seconds, so a waiting customer can
    // be served while the assistant is still turning.
    a->SetTargetCashDesk(_cashDesk.Get());
  });
}

void CashierAssistantPurchase::OnContentLoaded(IOpenableContent* openableContent) {
  // Content loaded as closed takes nothing from the pool; a later purchase arrives through
  // OnContentOpened with the full walk.
  if (!openableContent || !openableContent->IsOpened()) return;
  CashierAssistant* assistant = TakeAssistant();
  if (!assistant) return;
  Characters::AiMovement* movement = nullptr;
  // Path following is switched off before the assistant is placed, leaving it in the same state as
  // after the walk and glide.
  if (assistant->Owner()->TryGetModule(movement)) movement->SetActiveAI(false);
  const engine::Transform& point = _cashDeskPoint->GetTransform();
  assistant->Owner()->GetTransform().SetPositionAndRotation(point.Position(), point.Rotation());
  assistant->SetTargetCashDesk(_cashDesk.Get());
}

}  // namespace Game::Scripts::Runtime::Customers
