/*
 * Runs a loop of walk, arrive and pause: Start places the walker and begins it, WalkToNext hands
 * AiMovement a destination with OnArrived as callback, and OnArrived schedules WalkToNext again
 * after the pause. _current and _carrying hold the state from one leg to the next. The loop ends
 * when the walker lacks a needed component or module, or no stop accepts a route.
 */
#include "game/characters/route_walker.h"

#include "core/delayed_calls/delayed_call.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/type_registration.h"
#include "game/characters/ai_movement.h"
#include "game/characters/ik_helper.h"

namespace Game::Scripts::Runtime::Characters {

ENGINE_REGISTER_TYPE(RouteWalker, "RouteWalker");

namespace {
// Depth-first search that leaves out root itself; a match nested under an earlier child wins over
// a later direct child.
engine::GameObject* FindDescendant(engine::GameObject* root, std::string_view name) {
  for (std::size_t i = 0; i < root->ChildCount(); ++i) {
    engine::GameObject* child = root->Child(i);
    if (child->Name() == name) return child;
    if (engine::GameObject* found = FindDescendant(child, name)) return found;
  }
  return nullptr;
}
}  // namespace

void RouteWalker::Start() {
  engine::Template* shopper = _shopper.Get();
  engine::GameObject* first = _stops.empty() ? nullptr : _stops[0].Get();
  if (!shopper || !first) {
    engine::Log::Error("RouteWalker: a route needs a shopper template and at least one stop", GetGameObject());
    return;
  }
  _walker = shopper->Instantiate(first->GetTransform().Position(), engine::Quaternion::Identity());
  _parcel = FindDescendant(_walker.Get(), PARCEL_NAME);
  if (engine::VirtualCamera* camera = _followCamera.Get()) camera->follow = _walker;
  // Needs _walker and _parcel set above; hides the parcel and switches the hands rig off before
  // the first walk.
  SetCarrying(false);
  WalkToNext();
}

void RouteWalker::WalkToNext() {
  engine::GameObject* walker = _walker.Get();
  auto* character = walker ? walker->GetComponent<Character>() : nullptr;
  AiMovement* movement = nullptr;
  if (!character || !character->TryGetModule(movement)) return;
  // A stop that cannot be reached is skipped (AiMovement has said why); a round of
  // unreachable stops ends the walk.
  for (std::size_t tries = 0; tries < _stops.size(); ++tries) {
    // The last try is the current stop itself: with three stops and _current 2, the order is 0, 1,
    // 2. After a failed round _current is therefore back at its old value.
    _current = (_current + 1) % static_cast<int>(_stops.size());
    engine::GameObject* stop = _stops[static_cast<std::size_t>(_current)].Get();
    if (stop && movement->SetDestination(stop->GetTransform().Position(), [this] { OnArrived(); })) return;
  }
  engine::Log::Warning("RouteWalker: no stop of the route can be reached", GetGameObject());
}

void RouteWalker::OnArrived() {
  ++_arrivals;
  // Arrivals flip the state: the first shows the parcel, the second hides it.
  SetCarrying(!_carrying);
  corvane::Common::Runtime::DelayedCall::WaitForSeconds(this, _pauseSeconds, [this] { WalkToNext(); });
}

void RouteWalker::SetCarrying(bool carrying) {
  _carrying = carrying;
  if (engine::GameObject* parcel = _parcel.Get()) parcel->SetActive(carrying);
  engine::GameObject* walker = _walker.Get();
  auto* character = walker ? walker->GetComponent<Character>() : nullptr;
  IKHelper* hands = nullptr;
  if (character && character->TryGetModule(hands)) hands->SetActiveHandsRig(carrying);
}

}  // namespace Game::Scripts::Runtime::Characters
