// Small camera helpers. CameraFollower keeps its object at its target's position, masked per
// axis (the default follows x only and stays at y = 0, z = 0), after all per-frame updates.
// With bounds it stops at their faces: a level gives the span its follow camera may move over,
// so that the view ends at the building's walls when the player stands at a floor's end.
#pragma once

#include "core/common/optional.h"
#include "engine/component.h"
#include "engine/fields.h"
#include "engine/game_object.h"

namespace Game::Scripts::Runtime::Characters {

// A box in world units (min <= max on each axis) that the followed point is clamped into.
struct FollowBounds {
  engine::Vector3 min;
  engine::Vector3 max;
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("min", &FollowBounds::min).Add("max", &FollowBounds::max);
  }
};

class CameraFollower : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_target", &CameraFollower::_target)
        .Add("_accessAxis", &CameraFollower::_accessAxis)
        .Add("_bounds", &CameraFollower::_bounds);
  }
  void Setup(engine::GameObject* target, engine::Vector3 accessAxis = {1, 0, 0}) {
    _target = engine::Ref<engine::GameObject>(target);
    _accessAxis = accessAxis;
  }
  void SetBounds(FollowBounds bounds) { _bounds = corvane::Common::Runtime::Optional<FollowBounds>(bounds); }

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<engine::GameObject> _target;
  engine::Vector3 _accessAxis{1, 0, 0};
  corvane::Common::Runtime::Optional<FollowBounds> _bounds;
};

}  // namespace Game::Scripts::Runtime::Characters
