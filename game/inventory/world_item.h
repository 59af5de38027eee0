// Every good in the store is a WorldItem: a pooled scene object that knows its item type and
// flies to a target that may move, in a straight eased line (TweenTo) or along a parabolic jump
// (JumpTo), on the segmented tween engine with the sinusoidal in-out ease. One flight at a time:
// a new one stops the old without its callbacks. The item is not reparented by a flight; callers
// do that in onComplete.
//
// Decisions:
// - The target functions are engine delegates, so stockpiles pass small lambdas that are stored
//   inline, and the flight's state lives in the item: a flight allocates nothing once the tween
//   pool is warm.
// - A flight stops, at its current pose and without its complete callback, when the item's own
//   active flag is off at an update, and also at once when the item's own flag is switched off
//   or the item is destroyed: an item returned to its pool and handed out again in the same
//   frame must not be carried on by its old flight, and a destroyed item must not be updated.
#pragma once

#include "engine/delegate.h"
#include "engine/fields.h"
#include "engine/math.h"
#include "engine/transform.h"
#include "pooling/pool_element_behaviour.h"
#include "tweening/tween_handle.h"

namespace Game::Scripts::Runtime::InventorySystem {

class WorldItemTypeProperty;

class WorldItem : public corvane::Pooling::Runtime::PoolElementBehaviour {
 public:
  using TweenHandle = corvane::Tweening::Runtime::TweenHandle;
  // World position of the target, read at every update.
  using PositionGetter = engine::Delegate<engine::Vector3()>;
  // World rotation of the target, read at every update.
  using RotationGetter = engine::Delegate<engine::Quaternion()>;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_shiftTimeByUnit", &WorldItem::_shiftTimeByUnit)
        .Add("_minShiftTime", &WorldItem::_minShiftTime)
        .Add("_parabolaMultiply", &WorldItem::_parabolaMultiply);
  }

  WorldItemTypeProperty* ItemType() const { return _itemType.Get(); }
  void SetItemType(WorldItemTypeProperty* itemType);

  // The target's current world rotation.
  virtual engine::Quaternion GetRotation(const engine::Transform& target) const { return target.Rotation(); }

  // Duration max(_minShiftTime, d * _shiftTimeByUnit), d the distance to getPosition() now.
  TweenHandle TweenTo(PositionGetter getPosition, RotationGetter getRotation, engine::Vector3 toScale,
                      engine::Action onComplete = {});
  // Duration max(_minShiftTime, (d + _parabolaMultiply) * _shiftTimeByUnit), arc _parabolaMultiply.
  TweenHandle JumpTo(PositionGetter getPosition, RotationGetter getRotation, engine::Vector3 toScale,
                     engine::Action onComplete = {});
  virtual TweenHandle TweenTo(PositionGetter getPosition, RotationGetter getRotation, engine::Vector3 toScale,
                              float time, engine::Action onComplete);
  virtual TweenHandle JumpTo(PositionGetter getPosition, RotationGetter getRotation, engine::Vector3 toScale,
                             float parabolaMultiply, float time, engine::Action onComplete);

  // Stops the running flight where the item is, without its callbacks.
  void StopFlight() { _tweenTo.StopIfAlive(false); }
  [[nodiscard]] bool IsFlying() const { return _tweenTo.IsAlive(); }

  float ShiftTimeByUnit() const { return _shiftTimeByUnit; }
  float MinShiftTime() const { return _minShiftTime; }
  float ParabolaMultiply() const { return _parabolaMultiply; }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  TweenHandle StartFlight(bool isJump, PositionGetter getPosition, RotationGetter getRotation, engine::Vector3 toScale,
                          float parabolaMultiply, float time, engine::Action onComplete);
  void OnFlightUpdate(corvane::Tweening::Runtime::Tween& tween);

  float _shiftTimeByUnit = 0.1f;
  float _minShiftTime = 0.2f;
  float _parabolaMultiply = 1.0f;
  TweenHandle _tweenTo;
  engine::Ref<WorldItemTypeProperty> _itemType;

  // The running flight.
  bool _isJump = false;
  float _flightParabola = 0;
  engine::Vector3 _fromPosition;
  engine::Quaternion _fromRotation;
  engine::Vector3 _fromScale;
  engine::Vector3 _toScale;
  PositionGetter _getPosition;
  RotationGetter _getRotation;
};

}  // namespace Game::Scripts::Runtime::InventorySystem
