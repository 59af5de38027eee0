// A kinematic capsule that moves with collisions. Move(delta) advances in sub-steps no longer
// than half the radius; after each, the capsule is pushed out of the non-trigger colliders it
// overlaps, along their contact normals, which makes it slide along walls and floors. It is
// grounded when, after the move, a surface no steeper than the slope limit lies within the
// skin width below it. It passes through triggers, through colliders of its own object and
// children, and through colliders whose collisions with it are ignored.
//
// Ledges: with a drop limit (not negative), a move that starts with a floor under the
// capsule's centre no deeper than the limit below its bottom keeps the centre over such a
// floor: its horizontal part is cut where the floor ends (to a thousandth of a sub-step), its
// vertical part goes on. A capsule with no such floor under it (falling, or dropping through a
// floor it ignores) moves freely. A floor is a surface of a collider that blocks the capsule, no
// steeper than the slope limit. A negative limit (the default) lets every move step off.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CharacterController : public Collider {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    Collider::DeclareFields(f);
    f.Add("radius", &CharacterController::_radius)
        .Add("height", &CharacterController::_height)
        .Add("skinWidth", &CharacterController::_skinWidth)
        .Add("slopeLimit", &CharacterController::_slopeLimit)
        .Add("dropLimit", &CharacterController::_dropLimit);
  }

  float Radius() const { return _radius; }
  void SetRadius(float radius) { _radius = radius; }
  float Height() const { return _height; }
  void SetHeight(float height) { _height = height; }
  float SkinWidth() const { return _skinWidth; }
  void SetSkinWidth(float skinWidth) { _skinWidth = skinWidth; }
  float SlopeLimit() const { return _slopeLimit; }
  void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }
  float DropLimit() const { return _dropLimit; }
  void SetDropLimit(float depth) { _dropLimit = depth; }

  // Moves by delta (world units) with collisions; nothing happens while disabled.
  void Move(const Vector3& delta);
  bool IsGrounded() const { return _grounded; }
  WorldShape GetWorldShape() const override;

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  float _skinWidth = 0.05f;
  float _slopeLimit = 45.0f;
  float _dropLimit = -1.0f;
  bool _grounded = false;
};

}  // namespace engine
