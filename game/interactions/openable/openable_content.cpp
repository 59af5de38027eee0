/*
 * Keeps the paid progress of a purchasable object and tells its receivers when it opens or loads.
 * Both AddToOpenProgress overloads raise the progress and lead to OnOpen_Internal, at once or when
 * the paid note lands. TryLoad and LoadDefault collect the receivers and then restore the state
 * through Load, so one of them must run before a payment, or the opening reaches no receivers.
 */
#include "game/interactions/openable/openable_content.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/common/economy_ledger.h"
#include "game/inventory/world_item.h"
#include "game/saving/openable_content_save.h"
#include "saving/binder/codec.h"

namespace Game::Scripts::Runtime::Interactions::Openable {

using corvane::Saving::Runtime::Value;
using InventorySystem::WorldItem;

void OpenableContent::Awake() {
  if (_price <= 0)
    engine::Log::Error(fmt::format("OpenableContent {0}: _price is {1}; a price must be positive, so it counts as opened.",
                                   GetGameObject()->Name(), _price),
                       GetGameObject());
}

// The early return avoids a division by zero and makes IsOpened true. Overpayment is not clamped:
// 60 paid of 50 gives 1.2.
float OpenableContent::ProgressNormalized() const {
  if (_price <= 0) return 1;
  return static_cast<float>(_currentProgress) / static_cast<float>(_price);
}

bool OpenableContent::AddToOpenProgress(std::int32_t amount) {
  if (IsOpened()) return false;
  _currentProgress += amount;
  if (IsOpened()) OnOpen_Internal();
  return IsOpened();
}

// Unlike the overload above, this one still accepts and counts an amount after opening. With a
// price of 100 and 60 paid, three notes of 20 give 80, 100 and 120, and only the second has
// opensNow set. The result can be true while that note is still flying and the receivers have not
// been told.
bool OpenableContent::AddToOpenProgress(std::int32_t amount, engine::Object* item, std::function<void()> onComplete) {
  const bool wasOpened = IsOpened();
  _currentProgress += amount;
  const bool opensNow = !wasOpened && IsOpened();
  // The payer's callback and the note's return to its pool do not depend on the content, so they
  // happen even if it was destroyed during the flight.
  auto arrive = [self = engine::Ref<OpenableContent>(this), onComplete = std::move(onComplete), opensNow](WorldItem* note) {
    if (onComplete) onComplete();
    if (note) note->ReturnToPool();
    if (OpenableContent* content = self.Get(); content && opensNow) content->OnOpen_Internal();
  };
  WorldItem* note = dynamic_cast<WorldItem*>(item);
  if (!note)
    if (auto* object = dynamic_cast<engine::GameObject*>(item)) note = object->GetComponent<WorldItem>();
  // With no note to fly, the arrival steps run immediately, including the opening.
  if (!note) {
    arrive(nullptr);
    return IsOpened();
  }
  const engine::Vector3 target = GetTransform().Position();
  WorldItem::PositionGetter position([target] { return target; });
  WorldItem::RotationGetter identity([] { return engine::Quaternion::Identity(); });
  engine::Action onArrived([arrive = std::move(arrive), ref = engine::Ref<WorldItem>(note)] { arrive(ref.Get()); });
  (void)note->TweenTo(position, identity, engine::Vector3{1, 1, 1}, std::move(onArrived));
  return IsOpened();
}

void OpenableContent::OnOpen_Internal() {
  EconomyLedger::SpotOpened(GetGameObject()->GetScene().Name(), GetGameObject()->Name());
  _onOpen.Invoke();
  OnOpen();
  ForEachReceiver([](IOpenableContentReceiver& receiver) { receiver.OnContentOpened(); });
}

// Restores state without raising onOpen or calling OnOpen. The saved flag keeps bought content
// open if its price later grows: 100 paid against a new price of 150 is only 0.67, yet IsOpened
// stays true.
void OpenableContent::Load(std::int32_t progress, bool isOpened) {
  _currentProgress = progress;
  _savedOpenState = isOpened;
  OnLoaded();
  ForEachReceiver([this](IOpenableContentReceiver& receiver) { receiver.OnContentLoaded(this); });
}

template <class F>
void OpenableContent::ForEachReceiver(F&& visit) {
  // A snapshot of the live ones: a receiver may switch objects on or off when told.
  std::vector<IOpenableContentReceiver*> alive;
  alive.reserve(_receivers.size());
  for (const auto& receiver : _receivers)
    if (auto* r = dynamic_cast<IOpenableContentReceiver*>(receiver.Get())) alive.push_back(r);
  for (IOpenableContentReceiver* receiver : alive) visit(*receiver);
}

void OpenableContent::CollectReceivers() {
  _receiversCollected = true;
  std::vector<engine::GameObject*> roots{GetGameObject()};
  for (const auto& root : _receiverRoots) {
    engine::GameObject* object = root.Get();
    if (!object) {
      engine::Log::Error(fmt::format("OpenableContent {0}: an entry of _receiverRoots is missing; its receivers are not told.",
                                     GetGameObject()->Name()),
                         GetGameObject());
      continue;
    }
    roots.push_back(object);
  }
  for (engine::GameObject* root : roots)
    for (IOpenableContentReceiver* receiver : root->GetComponentsInChildren<IOpenableContentReceiver>(true))
      if (auto* component = dynamic_cast<engine::Component*>(receiver)) {
        engine::Ref<engine::Component> ref(component);
        // Roots may overlap, for example when one lies below another; the search keeps a receiver
        // found twice from being told twice.
        if (std::find(_receivers.begin(), _receivers.end(), ref) == _receivers.end()) _receivers.push_back(ref);
      }
}

Value OpenableContent::ExtractSave() {
  OpenableContentSave save;
  save.progress = _currentProgress;
  save.isOpened = IsOpened();
  return Value::Of(std::move(save));
}

bool OpenableContent::TryLoad(const Value& saveData) {
  // Must precede Load, which tells the receivers; the flag spares later loads a new scan.
  if (!_receiversCollected) CollectReceivers();
  const auto* save = saveData.TryGet<OpenableContentSave>();
  if (!save) return false;
  Load(save->progress, save->isOpened);
  return true;
}

// Goes through TryLoad with a default save, so receivers hear OnContentLoaded on a fresh level
// too.
void OpenableContent::LoadDefault() { (void)TryLoad(Value::Of(OpenableContentSave())); }

void OpenableContent::FixGuid() { Saving::GuidFixHelper::FixGuid(this, _guid); }

}  // namespace Game::Scripts::Runtime::Interactions::Openable
