// DataModelBinder: sits on a user-interface object and names a definition model. When it
// starts it takes that model, or a private clone of it (which it owns), as its current model
// and points the member handles of every bindable below it at the current model's members.
// A nested binder owns its own subtree. Linked binders receive every model change.
//
// There is no authoring mode in this engine: the binder always behaves as in a running game.
// Refreshes happen when it is enabled, disabled and destroyed, just before and just after its
// parent changes, and when its children change.
//
// Decision: a refresh that takes over a bindable from another binder (a pooled widget moved
// under this one) also binds that bindable to this binder's current model, so that it never
// goes on showing the model of the binder it came from.
#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "mvvm/data_model_bindable.h"
#include "mvvm/data_model.h"

namespace corvane::MVVM::Runtime {

class DataModelBinder : public engine::Component {
 public:
  static constexpr int EXECUTION_ORDER = -100;

  int ExecutionOrder() const override { return EXECUTION_ORDER; }

  DataModel* CurrentModel() const { return _currentModel.Get(); }
  // Fails when there is no definition or value is neither the definition nor a clone of it.
  void SetCurrentModel(DataModel* value);
  DataModel* ModelDefinition() const { return _modelDefinition.Get(); }
  void SetModelDefinition(DataModel* model) { _modelDefinition = engine::Ref<DataModel>(model); }
  bool CloneDefinition() const { return _cloneDefinition; }
  void SetCloneDefinition(bool clone) { _cloneDefinition = clone; }
  const std::vector<engine::Ref<DataModelBinder>>& LinkedBinders() const { return _linkedBinders; }
  void AddLinkedBinder(DataModelBinder* binder) { _linkedBinders.emplace_back(binder); }

  void Bind();
  // The bindables this binder controls (the same list object every time).
  const std::vector<IDataModelBindable*>& GetControlledBindables();
  void Refresh();

  engine::Event<DataModel* /*oldModel*/, DataModel* /*newModel*/> ModelChanged;
  engine::Event<DataModel*, const std::vector<IDataModelBindable*>&> ModelBinded;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("modelDefinition", &DataModelBinder::_modelDefinition)
        .Add("cloneDefinition", &DataModelBinder::_cloneDefinition)
        .Add("linkedBinders", &DataModelBinder::_linkedBinders);
  }

 protected:
  void Start() override;
  void OnEnable() override { Refresh(); }
  void OnDisable() override { Refresh(); }
  void OnDestroy() override { Refresh(); }
  void OnBeforeTransformParentChanged() override { Refresh(); }
  void OnTransformParentChanged() override { Refresh(); }
  void OnTransformChildrenChanged() override { Refresh(); }

 private:
  engine::Ref<DataModel> _modelDefinition;
  bool _cloneDefinition = false;
  std::vector<engine::Ref<DataModelBinder>> _linkedBinders;
  engine::Ref<DataModel> _currentModel;
  std::unique_ptr<DataModel> _ownedClone;
  std::vector<IDataModelBindable*> _bindablesCache;
  std::vector<MemberReference> _referencesCache;

  void BindOne(IDataModelBindable* bindable);
};

}  // namespace corvane::MVVM::Runtime
