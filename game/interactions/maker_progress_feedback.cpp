/*
 * Drives a progress bar by tweening the x scale of its fill from 0 to 1. StartFeedback shows the
 * bar and creates the tween with the length from CycleDuration; StopFeedback ends the tween,
 * empties the fill and hides the bar.
 */
#include "game/interactions/maker_progress_feedback.h"

#include "engine/type_registration.h"
#include "game/interactions/items_maker.h"
#include "game/interactions/restorable_items.h"
#include "tweening/modules/scale_module.h"
#include "tweening/tween.h"

namespace Game::Scripts::Runtime::Interactions {

using corvane::Tweening::Runtime::ScaleModule;
using corvane::Tweening::Runtime::Tween;
using corvane::Tweening::Runtime::UpdateType;

ENGINE_REGISTER_TYPE(MakerProgressFeedback, "MakerProgressFeedback");

// An ItemsMaker wins when both kinds of source sit on the object.
float MakerProgressFeedback::CycleDuration() const {
  if (auto* maker = GetGameObject()->GetComponent<ItemsMaker>()) return maker->MakingDuration();
  if (auto* source = GetGameObject()->GetComponent<RestorableItems>()) return source->RestoreDuration();
  return 0;
}

void MakerProgressFeedback::Start() {
  // Hidden until the first cycle, unless one started before the first frame.
  if (!_isWorking)
    if (auto* bar = _bar.Get()) bar->SetActive(false);
}

// Only x changes; y and z keep their authored scale.
void MakerProgressFeedback::SetFill(float amount) {
  if (auto* fill = _fill.Get()) {
    engine::Vector3 scale = fill->GetTransform().LocalScale();
    fill->GetTransform().SetLocalScale({amount, scale.y, scale.z});
  }
}

void MakerProgressFeedback::StartFeedback() {
  _isWorking = true;
  // A tween left from an earlier cycle must stop before the fill is reset, or it would go on
  // writing the scale.
  _fillTween.StopIfAlive(false);
  if (auto* bar = _bar.Get()) bar->SetActive(true);
  engine::GameObject* fill = _fill.Get();
  if (!fill) return;
  SetFill(0);
  engine::Vector3 full = fill->GetTransform().LocalScale();
  full.x = 1;
  _fillTween = Tween::Create(CycleDuration());
  _fillTween.AddModule(ScaleModule::Get(full, fill)).Push(UpdateType::Update);
}

void MakerProgressFeedback::StopFeedback() {
  _isWorking = false;
  _fillTween.StopIfAlive(false);
  SetFill(0);
  if (auto* bar = _bar.Get()) bar->SetActive(false);
}

}  // namespace Game::Scripts::Runtime::Interactions
