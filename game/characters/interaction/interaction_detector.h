// Which interaction zones a character stands in, and the one-at-a-time start of their
// interactions. A zone registers by contact (the character's trigger contact with a collider
// whose zone object carries an IInteraction) and stays registered while any of its colliders
// is touched, or until the interaction drops out by raising onHardUnregister. At most one
// interaction starts per TryStartInteract, the first in registration order that can interact
// and is not active; a completed interaction does not start the next one by itself. String
// lock keys suspend starting; the first key added while exactly one interaction runs stops it.
//
// The detector sits on the character's object (the one with the controller), where the
// trigger contacts arrive. Registered interactions are held with a weak reference to their
// component, so one destroyed while registered is skipped, never called.
//
// Decision: the physics drops a disabled character's contacts without exits, so a detector
// that is disabled stops its interactions and forgets every zone (and its subscriptions); it
// meets the zones it still stands in again as fresh contacts when enabled.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ordered_map.h"
#include "game/common/character.h"
#include "game/common/interaction.h"

namespace engine {
class Collider;
}

namespace Game::Scripts::Runtime::Characters {

class InteractionDetector : public CharacterModule {
 public:

  // other may be null (then it only registers).
  void RegisterInteraction(IInteraction* interaction, engine::Collider* other);
  // other null: forget the interaction whatever colliders it still has.
  void UnregisterInteraction(IInteraction* interaction, engine::Collider* other);
  void HardUnregister(IInteraction* interaction) { UnregisterInteraction(interaction, nullptr); }
  void TryStartInteract();
  void StopInteract(IInteraction* interaction);
  void StopAllInteractions();
  void SetLock(bool isLock, const std::string& state);

  [[nodiscard]] bool IsRegistered(IInteraction* interaction) const { return _interactions.ContainsKey(interaction); }
  [[nodiscard]] bool IsActive(IInteraction* interaction) const { return _activeInteractions.ContainsKey(interaction); }
  [[nodiscard]] std::size_t ActiveCount() const { return _activeInteractions.Count(); }
  [[nodiscard]] bool IsLocked() const { return !_lockStates.Empty(); }

 protected:
  void Init() override {}
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  struct Zone {
    engine::Ref<engine::Object> alive;  // the interaction's component
    engine::OrderedSet<engine::Collider*> colliders;
  };
  static IInteraction* InteractionOf(engine::Collider* collider);
  void Forget(IInteraction* interaction);

  engine::OrderedMap<IInteraction*, Zone> _interactions;
  engine::OrderedMap<IInteraction*, engine::Ref<engine::Object>> _activeInteractions;
  engine::OrderedSet<std::string> _lockStates;
};

}  // namespace Game::Scripts::Runtime::Characters
