// Feedback zones: a component on a zone's body that hears characters entering and leaving it.
#pragma once

namespace Game::Scripts::Runtime {

class Character;

class ICharacterFeedback {
 public:
  virtual ~ICharacterFeedback() = default;
  virtual void OnCharacterEnter(Character* character) = 0;
  virtual void OnCharacterExit(Character* character) = 0;
};

}  // namespace Game::Scripts::Runtime
