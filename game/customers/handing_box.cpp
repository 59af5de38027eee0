/*
 * Starts an item's flight and leaves the rest to callbacks, which hold refs because the item or
 * the drop point may be gone before they run.
 */
#include "game/customers/handing_box.h"

#include "engine/transform.h"
#include "engine/type_registration.h"
#include "game/characters/ik_helper.h"

namespace Game::Scripts::Runtime::Customers {

ENGINE_REGISTER_TYPE(HandingBox, "HandingBox");

void HandingBox::HandObject(InventorySystem::WorldItem* worldItem, std::function<void()> onComplete) {
  // With no handing point set, items fly to the box's own position.
  engine::GameObject* dropPoint = _handingPoint ? _handingPoint.Get() : GetGameObject();
  engine::Transform* drop = &dropPoint->GetTransform();
  engine::Ref<engine::GameObject> dropRef(dropPoint);
  engine::Ref<InventorySystem::WorldItem> item(worldItem);
  // The getter tests dropRef before using the raw transform pointer, and gives the zero vector
  // once the drop point is destroyed.
  worldItem->JumpTo(
      PositionGetter([drop, dropRef] { return dropRef ? drop->Position() : engine::Vector3{}; }),
      RotationGetter([] { return engine::Quaternion::Identity(); }), worldItem->GetTransform().LocalScale(),
      engine::Action([item, onComplete] {
        // The item is returned before onComplete runs, and onComplete runs even if the item no
        // longer exists.
        if (InventorySystem::WorldItem* i = item.Get()) i->ReturnToPool();
        if (onComplete) onComplete();
      }));
}

void HandingBox::SetupIK(Characters::IKHelper& ikHelper) {
  ikHelper.SetHandsTargets(_leftHandIK.Get(), _rightHandIK.Get());
  ikHelper.SetActiveHandsRig(true);
}

}  // namespace Game::Scripts::Runtime::Customers
