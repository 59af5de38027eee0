// DataModelApplicator: the base of user-interface components that show members. Its binder is
// the nearest DataModelBinder up the hierarchy; when enabled or disabled and after its parent
// changes it asks that binder to refresh (which sets Binder()), or clears Binder() when there
// is none.
#pragma once

#include "engine/component.h"
#include "engine/curve.h"
#include "mvvm/data_model_bindable.h"

namespace corvane::MVVM::Runtime {

class DataModel;

class DataModelApplicator : public engine::Component, public IDataModelBindable {
 public:
  static constexpr int EXECUTION_ORDER = -200;

  // How applicators animate numbers.
  struct LerpSettings {
    float smoothTime = 0.5f;
    engine::AnimationCurve smoothEase = engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool ignoreTimescale = true;

    template <class T>
    static void DeclareFields(engine::FieldList<T>& f) {
      f.Add("smoothTime", &LerpSettings::smoothTime)
          .Add("smoothEase", &LerpSettings::smoothEase)
          .Add("ignoreTimescale", &LerpSettings::ignoreTimescale);
    }
  };

  int ExecutionOrder() const override { return EXECUTION_ORDER; }

  bool UseReflectionsBinding() const override { return false; }
  DataModelBinder* Binder() const override { return _binder.Get(); }
  void SetBinder(DataModelBinder* binder) override;
  bool HasBinder() const { return Binder() != nullptr; }
  DataModel* CurrentDataModel() const;

 protected:
  void OnEnable() override { FindBinder(); }
  void OnDisable() override { FindBinder(); }
  void OnTransformParentChanged() override { FindBinder(); }
  // Refreshes the nearest binder up the hierarchy, or clears Binder() without one.
  void FindBinder();

 private:
  engine::Ref<DataModelBinder> _binder;
};

}  // namespace corvane::MVVM::Runtime
