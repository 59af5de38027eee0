/*
 * Finds the model a component shows through the nearest binder above it. When there is one,
 * FindBinder leaves the link to that binder's Refresh, which calls SetBinder back and rebinds the
 * handles if the model differs.
 */
#include "mvvm/data_model_applicator.h"

#include "engine/game_object.h"
#include "mvvm/data_model_binder.h"

namespace corvane::MVVM::Runtime {

void DataModelApplicator::SetBinder(DataModelBinder* binder) { _binder = engine::Ref<DataModelBinder>(binder); }

DataModel* DataModelApplicator::CurrentDataModel() const {
  DataModelBinder* binder = Binder();
  return binder ? binder->CurrentModel() : nullptr;
}

void DataModelApplicator::FindBinder() {
  engine::GameObject* object = GetGameObject();
  DataModelBinder* binder = object ? object->GetComponentInParent<DataModelBinder>() : nullptr;
  if (binder)
    binder->Refresh();
  else
    SetBinder(nullptr);
}

}  // namespace corvane::MVVM::Runtime
