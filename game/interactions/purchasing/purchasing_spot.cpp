/*
 * Turns time spent in the zone into payments. Interact fixes the start and target of a visit and
 * runs a tween whose updates convert elapsed time into a progress value; TryPayTo then brings the
 * content up to that value with money from the currency's balance. The content's opening comes
 * back through the onOpen subscription made in Awake and ends the sequence step. Show and Hide
 * borrow and return the price tag, which UpdateUI refreshes after a payment.
 */
#include "game/interactions/purchasing/purchasing_spot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/time.h"
#include "engine/type_registration.h"
#include "game/characters/inventory/inventory_module.h"
#include "game/characters/player/player.h"
#include "game/common/economy_ledger.h"
#include "game/common/text_widget.h"
#include "game/common/world_canvas.h"
#include "game/inventory/world_item.h"

namespace Game::Scripts::Runtime::Interactions {

using corvane::Tweening::Runtime::Tween;
using corvane::Tweening::Runtime::UpdateType;

ENGINE_REGISTER_TYPE(PurchasingSpot, "PurchasingSpot");

void PurchasingSpot::Awake() {
  if (auto* content = _openableContent.Get()) {
    content->onOpen().Add<&PurchasingSpot::OnContentOpen>(this);
    // Kept apart from _openableContent so that OnDestroy unsubscribes from this very content even
    // if Setup has named another one since.
    _subscribed = _openableContent;
  }
  GetGameObject()->SetActive(false);
}

void PurchasingSpot::OnDestroy() {
  _purchasingTween.StopIfAlive(false);
  if (auto* content = _subscribed.Get()) content->onOpen().Remove<&PurchasingSpot::OnContentOpen>(this);
  if (_uiCounter)
    if (UI::IWorldCanvas* canvas = UI::IWorldCanvas::Current()) canvas->ReturnToPool(_uiCounter.Get());
}

std::int32_t PurchasingSpot::Balance() const {
  auto* currency = _currencyContainer.Get();
  return currency ? currency->currency.Value() : 0;
}

bool PurchasingSpot::IsCanInteract(Character* character) {
  auto* content = _openableContent.Get();
  return content && !content->IsOpened() && character && character->GetComponent<Characters::Player>() && Balance() > 0;
}

void PurchasingSpot::Interact(Character* character, std::function<void()> onPostInteractCompleted) {
  auto* content = _openableContent.Get();
  if (!content) return;
  _purchasingTween.StopIfAlive(false);
  _payer = engine::Ref<Character>(character);
  _visitStart = content->CurrentProgress();
  const std::int32_t remaining = content->ProgressGoal() - _visitStart;
  const std::int32_t balance = Balance();
  // The visit aims at the goal, or at what the balance can reach: with goal 100, progress 20 and
  // balance 30, remaining is 80 and the target is 50.
  _visitTarget = balance >= remaining ? content->ProgressGoal() : _visitStart + balance;
  _sinceLastNote = 0;
  _purchasingTween = Tween::Create(_purchasingDuration);
  _purchasingTween
      .AddOnUpdate([this](float p) {
        const float k = std::clamp(p, 0.0f, 1.0f);
        // Rounded up to whole money: a visit from 20 to 50 gives 35 at k = 0.5 and 21 at k = 0.01.
        const auto value =
            static_cast<std::int32_t>(std::ceil(k * static_cast<float>(_visitTarget - _visitStart) + _visitStart));
        // A payment that fails leaves the timer growing, so the next update tries again without a
        // new delay.
        if (_sinceLastNote >= _moneySpawnDelay && TryPayTo(value))
          _sinceLastNote = 0;
        else
          _sinceLastNote += engine::Time::DeltaTime();
      })
      .AddOnComplete([this, done = std::move(onPostInteractCompleted)] {
        (void)TryPayTo(_visitTarget);
        // Called after the remainder has been paid regardless of the spawn delay; a visit stopped
        // early does not get here.
        if (done) done();
      })
      .Push(UpdateType::Update);
}

void PurchasingSpot::StopInteract(Character*) { _purchasingTween.StopIfAlive(false); }

bool PurchasingSpot::TryPayTo(std::int32_t value) {
  auto* content = _openableContent.Get();
  auto* currency = _currencyContainer.Get();
  if (!content || !currency || content->CurrentProgress() >= value) return false;
  // Measured from the content's present progress, so skipped updates are made up for: progress 20
  // and value 35 ask for 15, but a balance of 10 pays 10.
  const std::int32_t amount = std::min(value - content->CurrentProgress(), Balance());
  if (amount <= 0) return false;
  InventorySystem::WorldItem* note = currency->worldItem.Get();
  if (note) {
    // The note starts from the payer's pickup point, failing that from the payer, failing that
    // from the spot.
    engine::Vector3 from = GetTransform().Position();
    if (Character* payer = _payer.Get()) {
      from = payer->GetTransform().Position();
      if (auto* inventory = payer->GetComponent<Characters::InventoryModule>())
        if (engine::GameObject* point = inventory->PickupPoint()) from = point->GetTransform().Position();
    }
    note->GetTransform().SetPosition(from);
  }
  currency->currency.SetValue(currency->currency.Value() - amount);
  EconomyLedger::Spent(content->GetGameObject()->GetScene().Name(), content->GetGameObject()->Name(), amount);
  // Copied into the callback so that it does not depend on the spot still existing when it is
  // called.
  const engine::HapticPreset haptic = _moneyHaptic;
  (void)content->AddToOpenProgress(amount, note, [haptic] { engine::Haptics::Play(haptic); });
  UpdateUI();
  return true;
}

bool PurchasingSpot::IsCompletedSequence() const {
  auto* content = _openableContent.Get();
  return content && content->IsOpened();
}

void PurchasingSpot::OnContentOpen() {
  // Detectors forget the spot first, before listeners to the completed step react and possibly
  // hide it.
  _onHardUnregister.Invoke(this);
  _onCompletedSequence.Invoke();
}

void PurchasingSpot::Show(bool isInitPick) {
  GetGameObject()->SetActive(true);
  UI::IWorldCanvas* canvas = UI::IWorldCanvas::Current();
  engine::Template* counter = _uiCounterTemplate.Get();
  engine::GameObject* point = _uiCounterPoint.Get();
  // A tag already held is kept, so showing the spot twice does not take a second one from the
  // canvas.
  if (!_uiCounter && canvas && counter && point)
    _uiCounter = engine::Ref<engine::GameObject>(canvas->GetAndLink(counter->Prototype(), &point->GetTransform()));
  UpdateUI();
  if (!isInitPick) _onFistShowing.Invoke();
}

void PurchasingSpot::Hide() {
  ReturnCounter();
  GetGameObject()->SetActive(false);
}

void PurchasingSpot::ReturnCounter() {
  if (engine::GameObject* shown = _uiCounter.Get()) {
    // Cleared before the return, so the spot no longer names a tag that the pool may hand out
    // again.
    _uiCounter = {};
    if (UI::IWorldCanvas* canvas = UI::IWorldCanvas::Current()) canvas->ReturnToPool(shown);
  }
}

void PurchasingSpot::UpdateUI() {
  auto* content = _openableContent.Get();
  engine::GameObject* shown = _uiCounter.Get();
  if (!content || !shown) return;
  const std::int32_t left = content->ProgressGoal() - content->CurrentProgress();
  if (left <= 0) {
    ReturnCounter();
    return;
  }
  if (auto* widget = shown->GetComponent<UI::ITextWidget>()) widget->SetWidgetText(std::to_string(left));
}

}  // namespace Game::Scripts::Runtime::Interactions
