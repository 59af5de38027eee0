// The garbage can: a player carrying goods who stands in its zone throws them away, the last
// carried item first, after a start delay and then one per delay; each flies into the can and
// returns to its pool. The can never raises onChangedAccessibility: a player who picks up new
// goods while standing there throws again only after leaving and coming back.
#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "game/common/character.h"
#include "game/common/interaction.h"
#include "mvvm/value_provider.h"

namespace Game::Scripts::Runtime::Interactions {

class GarbageCan : public engine::Component, public IInteraction {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_garbagePoint", &GarbageCan::_garbagePoint)
        .Add("_startDelay", &GarbageCan::_startDelay)
        .Add("_postInteractionDelay", &GarbageCan::_postInteractionDelay);
  }
  std::string_view TypeName() const { return "GarbageCan"; }

  engine::Event<>& onChangedAccessibility() override { return _onChangedAccessibility; }
  engine::Event<IInteraction*>& onHardUnregister() override { return _onHardUnregister; }
  // The player, carrying at least one item.
  [[nodiscard]] bool IsCanInteract(Character* character) override;
  void Interact(Character* character, std::function<void()> onPostInteractCompleted) override;
  void StopInteract(Character* character) override;
  [[nodiscard]] bool IsThrowing() const { return _postProcess.IsRunning(); }

 private:
  engine::Routine Throwing(engine::Ref<Character> character, std::function<void()> onPostInteractCompleted);

  engine::Ref<engine::GameObject> _garbagePoint;
  float _startDelay = 1;
  corvane::MVVM::Runtime::ValueProvider<float> _postInteractionDelay{0.2f};
  engine::RoutineHandle _postProcess;
  engine::Event<> _onChangedAccessibility;
  engine::Event<IInteraction*> _onHardUnregister;
};

}  // namespace Game::Scripts::Runtime::Interactions
