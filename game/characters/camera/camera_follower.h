// Small camera helpers. CameraFollower keeps its object at its target's position, masked per
// axis (the default follows x only and stays at y = 0, z = 0), after all per-frame updates.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/game_object.h"

namespace Game::Scripts::Runtime::Characters {

class CameraFollower : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_target", &CameraFollower::_target).Add("_accessAxis", &CameraFollower::_accessAxis);
  }
  void Setup(engine::GameObject* target, engine::Vector3 accessAxis = {1, 0, 0}) {
    _target = engine::Ref<engine::GameObject>(target);
    _accessAxis = accessAxis;
  }

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<engine::GameObject> _target;
  engine::Vector3 _accessAxis{1, 0, 0};
};

}  // namespace Game::Scripts::Runtime::Characters
