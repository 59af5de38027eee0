// A module component of the framework variant: it learns its owner through Init(owner), which
// stores the owner and then calls the module's own Init().
#pragma once

#include "core/modules/module.h"
#include "engine/component.h"
#include "engine/object.h"

namespace corvane::Common::Runtime {

template <class OwnerType>
class ModuleBehaviour : public engine::Component, public IModule<OwnerType> {
 public:
  OwnerType* Owner() const override { return _owner.Get(); }
  void Init(OwnerType* owner) override {
    _owner = engine::Ref<OwnerType>(owner);
    Init();
  }
  void LateInit() override = 0;
  void DelayedInit() override = 0;

 protected:
  virtual void Init() = 0;

 private:
  engine::Ref<OwnerType> _owner;
};

}  // namespace corvane::Common::Runtime
