// The box a customer's purchases are packed into at the cash desk: each purchase jumps to its
// drop point and goes back to its pool on arrival; the customer then carries the box out,
// its hands on the box's two handles.
#pragma once

#include <functional>

#include "engine/fields.h"
#include "engine/game_object.h"
#include "game/inventory/world_item.h"

namespace Game::Scripts::Runtime::Characters {
class IKHelper;
}

namespace Game::Scripts::Runtime::Customers {

class HandingBox : public InventorySystem::WorldItem {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    WorldItem::DeclareFields(f);
    f.Add("_handingPoint", &HandingBox::_handingPoint)
        .Add("_leftHandIK", &HandingBox::_leftHandIK)
        .Add("_rightHandIK", &HandingBox::_rightHandIK);
  }

  // worldItem jumps into the box (identity rotation, its own scale), returns to its pool on
  // arrival, then onComplete runs (when given).
  void HandObject(InventorySystem::WorldItem* worldItem, std::function<void()> onComplete);
  // Hand targets = the box's handles, hands rig on.
  void SetupIK(Characters::IKHelper& ikHelper);

 private:
  engine::Ref<engine::GameObject> _handingPoint;
  engine::Ref<engine::GameObject> _leftHandIK;
  engine::Ref<engine::GameObject> _rightHandIK;
};

}  // namespace Game::Scripts::Runtime::Customers
