// The purchase of a cashier assistant: bought, the assistant walks in from the spawn point
// with its preview camera, glides behind the counter and turns to face it, then serves the
// desk; loaded as bought, it is placed behind the counter at once.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "game/camera/virtual_camera_setter.h"
#include "game/common/openable_content.h"
#include "pooling/pool_object_reference.h"
#include "tweening/tween_handle.h"

namespace Game::Scripts::Runtime::Customers {

class CashDesk;
class CashierAssistant;

class CashierAssistantPurchase : public engine::Component, public IOpenableContentReceiver {
 public:
  static constexpr float TURN_SECONDS = 0.3f;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_assistantPool", &CashierAssistantPurchase::_assistantPool)
        .Add("_spawnPoint", &CashierAssistantPurchase::_spawnPoint)
        .Add("_cashDeskEntryPoint", &CashierAssistantPurchase::_cashDeskEntryPoint)
        .Add("_cashDeskPoint", &CashierAssistantPurchase::_cashDeskPoint)
        .Add("_cashDesk", &CashierAssistantPurchase::_cashDesk)
        .Add("_previewCamera", &CashierAssistantPurchase::_previewCamera);
  }

  void OnContentOpened() override;
  void OnContentLoaded(IOpenableContent* openableContent) override;
  CashierAssistant* Assistant() const { return _assistant.Get(); }
  CashDesk* Desk() const { return _cashDesk.Get(); }

 private:
  // An initialised assistant from the pool, or null (with an error line).
  CashierAssistant* TakeAssistant();
  void OnReachedEntry();

  corvane::Pooling::Runtime::PoolObjectReference<CashierAssistant> _assistantPool;
  engine::Ref<engine::GameObject> _spawnPoint;
  engine::Ref<engine::GameObject> _cashDeskEntryPoint;
  engine::Ref<engine::GameObject> _cashDeskPoint;
  engine::Ref<CashDesk> _cashDesk;
  // The level's camera that shows the assistant walking in (given to the assistant).
  engine::Ref<CameraSwitching::VirtualCameraSetter> _previewCamera;
  engine::Ref<CashierAssistant> _assistant;
  corvane::Tweening::Runtime::TweenHandle _turnTween;
};

}  // namespace Game::Scripts::Runtime::Customers
