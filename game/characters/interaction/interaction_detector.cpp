/*
 * Turns trigger contacts into registered interactions and starts them one per attempt. A contact
 * is resolved to an interaction, stored with the colliders that touch it, and TryStartInteract
 * then picks a candidate from that map. Registration and activity are kept in separate maps, so an
 * interaction can be forgotten first and stopped afterwards. An accessibility change, a first
 * contact, a removed lock key and the unregistering of an active interaction each lead to a new
 * attempt.
 */
#include "game/characters/interaction/interaction_detector.h"

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/type_registration.h"

namespace Game::Scripts::Runtime::Characters {

ENGINE_REGISTER_TYPE(InteractionDetector, "InteractionDetector");

IInteraction* InteractionDetector::InteractionOf(engine::Collider* collider) {
  engine::GameObject* zone = Character::ZoneObject(collider);
  return zone ? zone->GetComponent<IInteraction>() : nullptr;
}

void InteractionDetector::OnTriggerEnter(engine::Collider* other) {
  if (IInteraction* interaction = InteractionOf(other)) RegisterInteraction(interaction, other);
}

void InteractionDetector::OnTriggerExit(engine::Collider* other) {
  if (IInteraction* interaction = InteractionOf(other)) UnregisterInteraction(interaction, other);
}

void InteractionDetector::OnDisable() {
  // Running interactions are stopped before their zones are forgotten. StopInteract starts nothing
  // itself, and each pass takes the first entry afresh because Forget removes it from the map.
  StopAllInteractions();
  while (!_interactions.Empty()) Forget((*_interactions.begin()).first);
}

void InteractionDetector::RegisterInteraction(IInteraction* interaction, engine::Collider* other) {
  if (!interaction) return;
  // Only the first contact subscribes and tries to start. A second collider of the same zone just
  // joins the set, so the handlers are not added twice.
  if (!_interactions.ContainsKey(interaction)) {
    interaction->onChangedAccessibility().Add<&InteractionDetector::TryStartInteract>(this);
    interaction->onHardUnregister().Add<&InteractionDetector::HardUnregister>(this);
    _interactions.Add(interaction, Zone{engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(interaction)), {}});
    TryStartInteract();
  }
  // The entry is looked up again because the attempt above can run interaction code that raises
  // onHardUnregister and so removes it.
  if (other)
    if (Zone* zone = _interactions.TryGet(interaction)) zone->colliders.Add(other);
}

void InteractionDetector::UnregisterInteraction(IInteraction* interaction, engine::Collider* other) {
  Zone* zone = _interactions.TryGet(interaction);
  if (!zone) return;
  if (other) zone->colliders.Remove(other);
  if (!other || zone->colliders.Empty()) Forget(interaction);
  if (_activeInteractions.ContainsKey(interaction)) {
    // Forget has already run for an interaction that lost its last collider, so the attempt that
    // follows cannot choose it again and passes to another zone.
    StopInteract(interaction);
    TryStartInteract();
  }
}

void InteractionDetector::Forget(IInteraction* interaction) {
  Zone* zone = _interactions.TryGet(interaction);
  // The handlers are removed only while the component exists. The map entry goes in either case,
  // as the pointer serves there merely as a key.
  if (zone && !engine::IsMissing(zone->alive.Get())) {
    interaction->onChangedAccessibility().Remove<&InteractionDetector::TryStartInteract>(this);
    interaction->onHardUnregister().Remove<&InteractionDetector::HardUnregister>(this);
  }
  _interactions.Remove(interaction);
}

void InteractionDetector::TryStartInteract() {
  if (!_lockStates.Empty()) return;
  Character* owner = Owner();
  for (auto entry : _interactions) {
    IInteraction* interaction = entry.first;
    const Zone& zone = entry.second;
    if (engine::IsMissing(zone.alive.Get()) || _activeInteractions.ContainsKey(interaction)) continue;
    if (!interaction->IsCanInteract(owner)) continue;
    // Marked active before Interact, so a completion callback that fires inside that call finds
    // the entry and removes it. Added afterwards, a finished interaction would remain listed as
    // active.
    _activeInteractions.Add(interaction, zone.alive);
    interaction->Interact(owner, [this, interaction] { StopInteract(interaction); });
    return;
  }
}

void InteractionDetector::StopInteract(IInteraction* interaction) {
  // The active map has its own weak reference because the registration may already be gone by now.
  // A destroyed component is not called, but its entry is still removed.
  engine::Ref<engine::Object>* alive = _activeInteractions.TryGet(interaction);
  bool missing = alive && engine::IsMissing(alive->Get());
  if (!missing) interaction->StopInteract(Owner());
  _activeInteractions.Remove(interaction);
}

void InteractionDetector::StopAllInteractions() {
  while (!_activeInteractions.Empty()) StopInteract((*_activeInteractions.begin()).first);
}

void InteractionDetector::SetLock(bool isLock, const std::string& state) {
  if (isLock) {
    // Add and Remove report whether the key set changed, so repeating a lock or unlock has no
    // effect. With keys "a" and "b" held, removing "a" reaches TryStartInteract, which returns
    // because "b" is still there.
    if (_lockStates.Add(state) && _activeInteractions.Count() == 1) StopAllInteractions();
  } else if (_lockStates.Remove(state) && _activeInteractions.Empty()) {
    TryStartInteract();
  }
}

}  // namespace Game::Scripts::Runtime::Characters
