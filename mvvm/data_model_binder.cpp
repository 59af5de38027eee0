/*
 * Connects a current model to the bindables below a binder. Start picks the definition or a clone
 * of it, SetCurrentModel checks and stores it, and Bind collects each bindable's references and
 * hands them to the model. Refresh claims bindables as the hierarchy changes. Both cache vectors
 * are refilled in place, so a returned list holds its contents only until the next call.
 */
#include "mvvm/data_model_binder.h"

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/type_registration.h"
#include "mvvm/binding_util.h"

namespace corvane::MVVM::Runtime {

ENGINE_REGISTER_TYPE(DataModelBinder, "DataModelBinder");

void DataModelBinder::Start() {
  DataModel* model = _modelDefinition.Get();
  if (_cloneDefinition && model) {
    _ownedClone = model->Clone();
    model = _ownedClone.get();
  }
  SetCurrentModel(model);
}

void DataModelBinder::SetCurrentModel(DataModel* value) {
  // Besides saving work, this ends cycles of linked binders: the value is stored before the links
  // are followed, so a binder reached a second time returns here.
  if (value == _currentModel.Get()) return;
  DataModel* definition = _modelDefinition.Get();
  if (!definition) throw engine::InvalidOperationException("Model defenition not defined");
  if (!value || !value->ClonedFrom(definition))
    throw engine::InvalidOperationException(fmt::format("{0} in not cloned from defenition model {1}",
                                                        value ? value->Name() : "null", definition->Name()));
  DataModel* old = _currentModel.Get();
  _currentModel = engine::Ref<DataModel>(value);
  Bind();
  for (auto& linked : _linkedBinders)
    if (DataModelBinder* binder = linked.Get()) binder->SetCurrentModel(_currentModel.Get());
  ModelChanged.Invoke(old, _currentModel.Get());
}

void DataModelBinder::Bind() {
  DataModel* model = _currentModel.Get();
  for (IDataModelBindable* bindable : GetControlledBindables()) BindOne(bindable);
  ModelBinded.Invoke(model, _bindablesCache);
}

// Needs a current model; Refresh tests for one before calling.
void DataModelBinder::BindOne(IDataModelBindable* bindable) {
  bindable->BeforeModelBinded();
  _referencesCache.clear();
  BindingUtil::GetAllReferences(*bindable, _referencesCache);
  _currentModel.Get()->Bind(_referencesCache);
  bindable->AfterModelBinded();
}

const std::vector<IDataModelBindable*>& DataModelBinder::GetControlledBindables() {
  _bindablesCache.clear();
  engine::GameObject* object = GetGameObject();
  if (!object) return _bindablesCache;
  object->GetComponentsInChildren<IDataModelBindable>(_bindablesCache);
  // Walks backwards so that an erase does not shift entries still to be visited. A widget under a
  // nested binder has that binder as its nearest one and is dropped here.
  for (std::size_t i = _bindablesCache.size(); i-- > 0;) {
    auto* component = dynamic_cast<engine::Component*>(_bindablesCache[i]);
    engine::GameObject* owner = component ? component->GetGameObject() : nullptr;
    if (!owner || owner->GetComponentInParent<DataModelBinder>() != this)
      _bindablesCache.erase(_bindablesCache.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return _bindablesCache;
}

void DataModelBinder::Refresh() {
  bool live = IsActiveAndEnabled() && _currentModel.Get();
  for (IDataModelBindable* bindable : GetControlledBindables()) {
    // Read before SetBinder overwrites it, because the test below compares the old binder's model
    // with this one's.
    DataModelBinder* previous = bindable->Binder();
    bindable->SetBinder(this);
    if (live && previous != this && (!previous || previous->CurrentModel() != _currentModel.Get())) BindOne(bindable);
  }
}

}  // namespace corvane::MVVM::Runtime
