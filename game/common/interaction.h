// The contract of everything the player does in the store: an object with a trigger zone that a
// character's interaction detector starts and stops. Containers, the garbage can, cash desks
// and purchasing spots implement it.
#pragma once

#include <functional>

#include "engine/event.h"

namespace Game::Scripts::Runtime {

class Character;

class IInteraction {
 public:
  virtual ~IInteraction() = default;
  // Raised whenever the interaction may have become possible or impossible.
  virtual engine::Event<>& onChangedAccessibility() = 0;
  // Raised to make every detector forget the interaction.
  virtual engine::Event<IInteraction*>& onHardUnregister() = 0;
  [[nodiscard]] virtual bool IsCanInteract(Character* character) = 0;
  // Starts it; onPostInteractCompleted runs once the interaction has nothing more to do.
  virtual void Interact(Character* character, std::function<void()> onPostInteractCompleted) = 0;
  virtual void StopInteract(Character* character) = 0;
};

}  // namespace Game::Scripts::Runtime
