// A customer's shopping cart: the hand points the customer holds it by, and every physics step
// it follows the ground under it, tilting along the slope between its back and its front point
// (ray casts from 2 units above, 4 long), eased by _smoothValue.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/layer_mask.h"
#include "engine/math.h"

namespace Game::Scripts::Runtime::Characters {
class IKHelper;
}

namespace Game::Scripts::Runtime::Customers {

class Cart : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_leftHandPoint", &Cart::_leftHandPoint)
        .Add("_rightHandPoint", &Cart::_rightHandPoint)
        .Add("_entPoint", &Cart::_entPoint)
        .Add("_smoothValue", &Cart::_smoothValue)
        .Add("_raycastMask", &Cart::_raycastMask);
  }

  // Hand targets = the cart's hand points, hands rig on.
  void SetupIK(Characters::IKHelper& ikHelper);

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  engine::Ref<engine::GameObject> _leftHandPoint;
  engine::Ref<engine::GameObject> _rightHandPoint;
  engine::Ref<engine::GameObject> _entPoint;
  float _smoothValue = 8;
  engine::LayerMask _raycastMask{static_cast<int>(0xFFFFFFFFu)};
  engine::Vector3 _startLocalPosition;
};

}  // namespace Game::Scripts::Runtime::Customers
