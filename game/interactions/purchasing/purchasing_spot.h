// A purchasing spot: the zone beside a piece of content where the player pays for it. Standing
// in it drains the balance into the content's progress over _purchasingDuration, in chunks at
// least _moneySpawnDelay apart, each chunk a banknote flying from the player to the content;
// a price tag from the world canvas shows what is left to pay. The spot is a step of a
// sequence branch: hidden (its object inactive) until the branch shows it, completed when its
// content opens, at which it makes every interaction detector forget it.
//
// Decisions:
// - A chunk never takes more than the balance holds, even when the balance was lowered
//   elsewhere during the visit: paying never drives the balance below zero, so no money is
//   made up.
// - The drain stops, without its callbacks, whenever the spot's object is switched off or
//   destroyed; what was paid stays paid.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/authored_event.h"
#include "engine/component.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/platform/haptics.h"
#include "engine/template.h"
#include "game/common/character.h"
#include "game/common/interaction.h"
#include "game/common/sequence_object.h"
#include "game/interactions/openable/openable_content.h"
#include "game/inventory/currency_container.h"
#include "tweening/tween_handle.h"

namespace Game::Scripts::Runtime::Interactions {

class PurchasingSpot : public engine::Component, public IInteraction, public Sequencer::ISequenceObject {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_currencyContainer", &PurchasingSpot::_currencyContainer)
        .Add("_openableContent", &PurchasingSpot::_openableContent)
        .Add("_purchasingDuration", &PurchasingSpot::_purchasingDuration)
        .Add("_moneySpawnDelay", &PurchasingSpot::_moneySpawnDelay)
        .Add("_moneyHaptic", &PurchasingSpot::_moneyHaptic)
        .Add("_uiCounterTemplate", &PurchasingSpot::_uiCounterTemplate)
        .Add("_uiCounterPoint", &PurchasingSpot::_uiCounterPoint)
        .Add("_onFistShowing", &PurchasingSpot::_onFistShowing);
  }

  // IInteraction.
  engine::Event<>& onChangedAccessibility() override { return _onChangedAccessibility; }
  engine::Event<IInteraction*>& onHardUnregister() override { return _onHardUnregister; }
  // The content is closed, the character is the player and the balance is above zero.
  [[nodiscard]] bool IsCanInteract(Character* character) override;
  void Interact(Character* character, std::function<void()> onPostInteractCompleted) override;
  void StopInteract(Character* character) override;

  // The sequencer's step.
  bool IsCompletedSequence() const override;
  engine::Event<>& onCompletedSequence() override { return _onCompletedSequence; }
  void StartSequence(std::int32_t, bool isInitPick) override { Show(isInitPick); }
  void StopSequence() override { Hide(); }

  void Show(bool isInitPick);
  void Hide();
  // The price tag shows what is left to pay; once nothing is (the last notes still flying to
  // the content), it goes back to the canvas.
  void UpdateUI();

  Openable::OpenableContent* Content() const { return _openableContent.Get(); }
  engine::GameObject* Counter() const { return _uiCounter.Get(); }
  [[nodiscard]] bool IsPurchasing() const { return _purchasingTween.IsAlive(); }
  engine::AuthoredEvent& OnFistShowing() { return _onFistShowing; }

  // Authoring from code.
  void Setup(InventorySystem::CurrencyContainer* currency, Openable::OpenableContent* content, engine::Template* counter,
             engine::GameObject* counterPoint) {
    _currencyContainer = engine::Ref<InventorySystem::CurrencyContainer>(currency);
    _openableContent = engine::Ref<Openable::OpenableContent>(content);
    _uiCounterTemplate = engine::Ref<engine::Template>(counter);
    _uiCounterPoint = engine::Ref<engine::GameObject>(counterPoint);
  }

 protected:
  void Awake() override;
  void OnDisable() override { _purchasingTween.StopIfAlive(false); }
  void OnDestroy() override;

 private:
  std::int32_t Balance() const;
  // Pays the difference up to value when progress is below it; false when nothing was paid.
  bool TryPayTo(std::int32_t value);
  void ReturnCounter();
  void OnContentOpen();

  engine::Ref<InventorySystem::CurrencyContainer> _currencyContainer;
  engine::Ref<Openable::OpenableContent> _openableContent;
  float _purchasingDuration = 1;
  float _moneySpawnDelay = 0.15f;
  engine::HapticPreset _moneyHaptic = engine::HapticPreset::LightImpact;
  engine::Ref<engine::Template> _uiCounterTemplate;
  engine::Ref<engine::GameObject> _uiCounterPoint;
  engine::AuthoredEvent _onFistShowing;

  engine::Ref<engine::GameObject> _uiCounter;
  corvane::Tweening::Runtime::TweenHandle _purchasingTween;
  engine::Event<> _onChangedAccessibility;
  engine::Event<IInteraction*> _onHardUnregister;
  engine::Event<> _onCompletedSequence;

  // The running visit.
  engine::Ref<Character> _payer;
  engine::Ref<Openable::OpenableContent> _subscribed;
  std::int32_t _visitStart = 0;
  std::int32_t _visitTarget = 0;
  float _sinceLastNote = 0;
};

}  // namespace Game::Scripts::Runtime::Interactions
