#include "game/characters/route_walker.h"

#include "core/delayed_calls/delayed_call.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/type_registry.h"
#include "game/characters/ai_movement.h"
#include "game/characters/ik_helper.h"

namespace Game::Scripts::Runtime::Characters {

ENGINE_REGISTER_TYPE(RouteWalker, "RouteWalker");

void RouteWalker::Start() {
  SetCarrying(false);
  WalkToNext();
}

void RouteWalker::WalkToNext() {
  auto* character = GetGameObject()->GetComponent<Character>();
  AiMovement* movement = nullptr;
  if (_stops.empty() || !character || !character->TryGetModule(movement)) return;
  // A stop that cannot be reached is skipped (AiMovement has said why); one full round of
  // unreachable stops ends the walk.
  for (std::size_t tries = 0; tries < _stops.size(); ++tries) {
    engine::GameObject* stop = _stops[static_cast<std::size_t>(_next)].Get();
    _next = (_next + 1) % static_cast<int>(_stops.size());
    if (stop && movement->SetDestination(stop->GetTransform().Position(), [this] { OnArrived(); })) return;
  }
  engine::Log::Warning("RouteWalker: no stop of the route can be reached", GetGameObject());
}

void RouteWalker::OnArrived() {
  ++_arrivals;
  SetCarrying(!_carrying);
  corvane::Common::Runtime::DelayedCall::WaitForSeconds(this, _pauseSeconds, [this] { WalkToNext(); });
}

void RouteWalker::SetCarrying(bool carrying) {
  _carrying = carrying;
  if (engine::GameObject* parcel = _parcel.Get()) parcel->SetActive(carrying);
  auto* character = GetGameObject()->GetComponent<Character>();
  IKHelper* hands = nullptr;
  if (!character || !character->TryGetModule(hands)) return;
  if (carrying) hands->SetHandsTargets(_leftHandle.Get(), _rightHandle.Get());
  hands->SetActiveHandsRig(carrying);
}

}  // namespace Game::Scripts::Runtime::Characters
