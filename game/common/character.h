// Every person in the store (the player, customers, the cashier assistant) is a Character: a
// modules owner whose modules give it movement, an inventory, interaction detection and
// animation. Interactions query characters for their modules. A character moves in a vertical
// plane, its dimension, which zones may swap for another one.
//
// Feedback zones: when the character's trigger contact with a zone begins or ends, the
// ICharacterFeedback on the zone's body object hears it. The body object is the object of the
// zone collider's physics body, or the collider's own object when it has no body.
#pragma once

#include "engine/fields.h"
#include "game/common/dimension_data.h"
#include "game/common/modules_initializer.h"

namespace engine {
class Collider;
}

namespace Game::Scripts::Runtime {

class ICharacterFeedback;

class Character : public Modules::ModulesInitializer<Character> {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_defaultDimension", &Character::_defaultDimension);
  }

  const DimensionData& Dimension() const { return _dimension; }
  void SetDimension(const DimensionData& dimensionData) { _dimension = dimensionData; }
  void ResetDimension() { _dimension = _defaultDimension; }
  const DimensionData& DefaultDimension() const { return _defaultDimension; }

  // Initialises now if the first activation has not done so yet.
  void ForceInit() { Init(this); }

  // The object a zone collider stands for: its physics body's object, else its own.
  static engine::GameObject* ZoneObject(engine::Collider* zone);

 protected:
  // Dimension = the default one, then the modules in their two stages; once.
  void Init(Character* parent) override;
  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  DimensionData _defaultDimension;
  DimensionData _dimension;
};

// The base of every character module.
class CharacterModule : public engine::Component, public Modules::IModule<Character> {
 public:
  Character* Owner() const override { return _owner; }
  // Stores the owner, then runs Init().
  void Init(Character* owner) override {
    _owner = owner;
    Init();
  }
  void LateInit() override {}

 protected:
  virtual void Init() = 0;

 private:
  Character* _owner = nullptr;
};

}  // namespace Game::Scripts::Runtime
