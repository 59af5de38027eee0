/*
 * Flies an item from its current pose to a target that is read again at every update. The short
 * TweenTo and JumpTo work out a duration and call the timed overloads, which are virtual and here
 * lead into StartFlight. That stores the start pose, the end scale and the getters in the item and
 * pushes one tween, whose updates run OnFlightUpdate on those fields. Since there is one set of
 * fields, a flight has to be stopped before the next one is set up.
 */
#include "game/inventory/world_item.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/type_registration.h"
#include "game/inventory/world_item_type.h"
#include "tweening/easing/easing.h"
#include "tweening/tween.h"

namespace Game::Scripts::Runtime::InventorySystem {

using corvane::Tweening::Runtime::Easing;
using corvane::Tweening::Runtime::Tween;
using corvane::Tweening::Runtime::TweenDelegates;
using corvane::Tweening::Runtime::UpdateType;
using engine::Quaternion;
using engine::Vector3;

ENGINE_REGISTER_TYPE(WorldItem, "WorldItem");

void WorldItem::SetItemType(WorldItemTypeProperty* itemType) { _itemType = engine::Ref<WorldItemTypeProperty>(itemType); }

WorldItem::TweenHandle WorldItem::TweenTo(PositionGetter getPosition, RotationGetter getRotation, Vector3 toScale,
                                          engine::Action onComplete) {
  // Measured once, at the start: a target that moves away later is still reached in the same time,
  // only faster.
  float d = Vector3::Distance(GetTransform().Position(), getPosition());
  // With the default fields, 5 units take 0.5, while 1 unit would take 0.1 and is raised to 0.2.
  float time = std::max(_minShiftTime, d * _shiftTimeByUnit);
  return TweenTo(std::move(getPosition), std::move(getRotation), toScale, time, std::move(onComplete));
}

WorldItem::TweenHandle WorldItem::JumpTo(PositionGetter getPosition, RotationGetter getRotation, Vector3 toScale,
                                         engine::Action onComplete) {
  float d = Vector3::Distance(GetTransform().Position(), getPosition());
  // The arc height counts as extra distance, so with the defaults a jump over 5 units takes (5 +
  // 1) * 0.1 = 0.6.
  float time = std::max(_minShiftTime, (d + _parabolaMultiply) * _shiftTimeByUnit);
  return JumpTo(std::move(getPosition), std::move(getRotation), toScale, _parabolaMultiply, time, std::move(onComplete));
}

WorldItem::TweenHandle WorldItem::TweenTo(PositionGetter getPosition, RotationGetter getRotation, Vector3 toScale,
                                          float time, engine::Action onComplete) {
  return StartFlight(false, std::move(getPosition), std::move(getRotation), toScale, 0.0f, time, std::move(onComplete));
}

WorldItem::TweenHandle WorldItem::JumpTo(PositionGetter getPosition, RotationGetter getRotation, Vector3 toScale,
                                         float parabolaMultiply, float time, engine::Action onComplete) {
  return StartFlight(true, std::move(getPosition), std::move(getRotation), toScale, parabolaMultiply, time,
                     std::move(onComplete));
}

WorldItem::TweenHandle WorldItem::StartFlight(bool isJump, PositionGetter getPosition, RotationGetter getRotation,
                                              Vector3 toScale, float parabolaMultiply, float time,
                                              engine::Action onComplete) {
  // Must come before the fields below change, because the old tween's updates would read them.
  _tweenTo.StopIfAlive(false);
  engine::Transform& t = GetTransform();
  _isJump = isJump;
  _flightParabola = parabolaMultiply;
  _fromPosition = t.Position();
  _fromRotation = t.Rotation();
  _fromScale = t.LocalScale();
  _toScale = toScale;
  _getPosition = std::move(getPosition);
  _getRotation = std::move(getRotation);

  TweenHandle handle = Tween::Create(time);
  handle.AddOnUpdate(engine::Delegate<void(Tween&)>::Bind<&WorldItem::OnFlightUpdate>(this))
      .SetEase(TweenDelegates::Ease(&Easing::Sinusoidal::InOut));
  if (onComplete) handle.AddOnComplete(std::move(onComplete));
  handle.Push(UpdateType::Segmented);
  // Kept after the push, when the engine owns the tween: the item only refers to it.
  _tweenTo = std::move(handle);
  return _tweenTo;
}

void WorldItem::OnFlightUpdate(Tween& tween) {
  // Tests the item's own flag only, so an inactive parent does not end the flight here.
  if (!GetGameObject()->ActiveSelf()) {
    _tweenTo.StopIfAlive(false);
    return;
  }
  const float p = tween.Progress();
  const float clamped = std::clamp(p, 0.0f, 1.0f);
  engine::Transform& t = GetTransform();
  const Vector3 target = _getPosition();
  t.SetRotation(Quaternion::Lerp(_fromRotation, _getRotation(), clamped));
  if (_isJump) {
    // Control point of a quadratic curve, which rises to half the control's height. From (0,0,0)
    // to (4,0,0) with parabola 1 the control is (2,4,0), and at p = 0.5 the item is at (2,2,0).
    const Vector3 control = (_fromPosition + target) / 2.0f +
                            Vector3::Up() * (_flightParabola * Vector3::Distance(_fromPosition, target));
    const Vector3 a = _fromPosition + (control - _fromPosition) * p;
    const Vector3 b = control + (target - control) * p;
    t.SetPosition(a + (b - a) * p);
  } else {
    t.SetPosition(_fromPosition + (target - _fromPosition) * clamped);
  }
  t.SetLocalScale(_fromScale + (_toScale - _fromScale) * clamped);
}

void WorldItem::OnDisable() {
  // A parent switched off also disables the item but leaves its own flag on, and then the flight
  // is kept.
  if (!GetGameObject()->ActiveSelf()) _tweenTo.StopIfAlive(false);
}

void WorldItem::OnDestroy() { _tweenTo.StopIfAlive(false); }

}  // namespace Game::Scripts::Runtime::InventorySystem
