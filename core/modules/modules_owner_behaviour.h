// The owner component of the framework variant (OwnerType is the subclass itself). Its first
// frame searches the modules, gives each Init(owner), then each LateInit(), and one frame later
// (a delayed call hosted by the owner, so it dies with the owner) each DelayedInit(). A module
// destroyed in between is skipped.
//
// Decision: the container only records the owner, so it is made with the component; the
// creation step has nothing left to do. The first-frame step is Start(): subclasses that extend
// it call the base.
#pragma once

#include <utility>
#include <vector>

#include "core/delayed_calls/delayed_call.h"
#include "core/modules/module.h"
#include "core/modules/modules_container.h"
#include "engine/component.h"
#include "engine/game_object.h"

namespace corvane::Common::Runtime {

template <class OwnerType>
class ModulesOwnerBehaviour : public engine::Component, public IModulesOwner<OwnerType> {
 public:
  using ModuleList = typename IModulesOwner<OwnerType>::ModuleList;

  ModulesOwnerBehaviour() : _modules(this) {}

  ModulesContainer<OwnerType>& Modules() override { return _modules; }

  // Adds a new T to the owner's object and registers it.
  template <class T>
  T* AddNewModule() {
    T* module = GetGameObject()->template AddComponent<T>();
    RegisterModule(module);
    return module;
  }

  void RegisterModule(IModule<OwnerType>* module) override {
    if (!module) return;
    module->Init(Self());
    module->LateInit();
    ScheduleDelayedInit({Tracked(module)});
  }

  const ModuleList& FindAllModules() override {
    _modulesQueryCache.clear();
    if (engine::GameObject* go = GetGameObject()) Collect(go);
    return _modulesQueryCache;
  }

 protected:
  void Start() override {
    std::vector<TrackedModule> modules;
    for (IModule<OwnerType>* m : FindAllModules()) modules.push_back(Tracked(m));
    for (auto& m : modules)
      if (m.life) m.module->Init(Self());
    for (auto& m : modules)
      if (m.life) m.module->LateInit();
    ScheduleDelayedInit(std::move(modules));
  }

 private:
  struct TrackedModule {
    IModule<OwnerType>* module;
    engine::Ref<engine::Component> life;  // the module's component, to skip it once destroyed
  };

  OwnerType* Self() { return static_cast<OwnerType*>(this); }

  static TrackedModule Tracked(IModule<OwnerType>* m) {
    return {m, engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(m))};
  }

  void ScheduleDelayedInit(std::vector<TrackedModule> modules) {
    DelayedCall::WaitForFrame(this, [modules = std::move(modules)] {
      for (auto& m : modules)
        if (m.life) m.module->DelayedInit();
    });
  }

  void Collect(engine::GameObject* object) {
    for (auto& c : object->Components())
      if (!c->IsDestroyed())
        if (auto* m = dynamic_cast<IModule<OwnerType>*>(c.get())) _modulesQueryCache.push_back(m);
    for (auto& child : object->Children())
      if (!child->IsDestroyed()) Collect(child.get());
  }

  ModulesContainer<OwnerType> _modules;
  ModuleList _modulesQueryCache;
};

}  // namespace corvane::Common::Runtime
