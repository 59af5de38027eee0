// MonoSingleton<T>: a component class with one live instance, reachable through instance().
// A second object of the class destroys itself (its whole object) when created, so the first
// stays; destroying that second one leaves instance() untouched. A persistent instance moves
// to the persistent scene, and when its home scene loads again the new copy removes itself.
//
// Subclasses that extend Awake or OnDestroy call Awake_Internal() / OnDestroy_Internal(),
// which report whether they did their work.
#pragma once

#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/statics.h"

namespace corvane::Components::Runtime {

template <class T>
class MonoSingleton : public engine::Component {
 public:
  bool persistent = false;

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("persistent", &MonoSingleton::persistent);
  }

  // The live instance, or null.
  static T* instance() { return Instance().Get(); }
  static bool IsOnScene() { return instance() != nullptr; }

 protected:
  void Awake() override { Awake_Internal(); }
  void OnDestroy() override { OnDestroy_Internal(); }

  bool Awake_Internal() {
    if (Instance()) {
      engine::GameObject::Destroy(GetGameObject());
      return false;
    }
    Instance() = engine::Ref<T>(static_cast<T*>(this));
    if (persistent) engine::GameObject::DontDestroyOnLoad(GetGameObject());
    return true;
  }

  bool OnDestroy_Internal() {
    if (Instance().Get() != static_cast<T*>(this)) return false;
    Instance().Reset();
    return true;
  }

 private:
  static engine::Ref<T>& Instance() {
    static engine::Ref<T>* ref = [] {
      auto* r = new engine::Ref<T>();
      engine::Statics::OnReset([r] { r->Reset(); });
      return r;
    }();
    return *ref;
  }
};

}  // namespace corvane::Components::Runtime
