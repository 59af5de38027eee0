// Small camera helpers. CameraFollower keeps its object at its target's position, masked per
// axis (the default follows x only and stays at y = 0, z = 0), after all per-frame updates.
// With bounds it keeps the view inside them: a level gives the part of its building the follow
// camera may show, so that the view ends at the building's walls when the player stands at a
// floor's end. The view is that of the live virtual camera following this object (the one of
// highest priority when several do), at its follow offset, looking along +z (the side view),
// with its vertical field of view and the screen's aspect; its half-width and half-height at the
// bounds' near face (min z) are what the bounds must hold, so a wider window lets the camera
// travel less. On an axis where the view is larger than the bounds it is centred on them.
// Without such a camera the view is a point and the followed point stays inside the bounds.
#pragma once

#include "core/common/optional.h"
#include "engine/component.h"
#include "engine/fields.h"
#include "engine/game_object.h"

namespace Game::Scripts::Runtime::Characters {

// A box in world units (min <= max on each axis): on x and y the part of the world the view may
// show, in the plane z = min.z; on z the span the followed point is clamped into. A level puts
// min.z at the front of its end walls: the view is narrowest there, and behind it the walls hide
// what the wider view would show past them.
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
