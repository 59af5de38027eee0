// The hired cashier: a character module that serves its desk by itself, the moment a customer
// there becomes ready, as the player would but without haptics.
#pragma once

#include "engine/fields.h"
#include "game/camera/virtual_camera_setter.h"
#include "game/common/character.h"

namespace Game::Scripts::Runtime::Customers {

class CashDesk;

class CashierAssistant : public CharacterModule {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_previewCamera", &CashierAssistant::_previewCamera).Add("_cashDesk", &CashierAssistant::_cashDesk);
  }

  // Serves cashDesk from now on (and at once when a customer is ready).
  void SetTargetCashDesk(CashDesk* cashDesk);
  void TryWork();
  void ShowPreview();
  // The pooled assistant cannot name a level's camera: its purchase hands it over.
  void SetPreviewCamera(CameraSwitching::VirtualCameraSetter* camera) {
    _previewCamera = engine::Ref<CameraSwitching::VirtualCameraSetter>(camera);
  }
  CashDesk* TargetCashDesk() const { return _cashDesk.Get(); }

 protected:
  void Init() override {}
  void OnDestroy() override;

 private:
  void Unsubscribe();

  engine::Ref<CameraSwitching::VirtualCameraSetter> _previewCamera;
  engine::Ref<CashDesk> _cashDesk;
  engine::Ref<CashDesk> _watched;
};

}  // namespace Game::Scripts::Runtime::Customers
