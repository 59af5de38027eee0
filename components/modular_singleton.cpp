/*
 * Awake either claims the shared property or destroys its own object, and OnDestroy gives the
 * claim up, so the property decides which instance is live. Setup has to come before Awake, which
 * reads both values it stores.
 */
#include "components/modular_singleton.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/type_registration.h"

namespace corvane::Components::Runtime {

void ModularSingleton::Setup(MVVM::Runtime::Property<engine::Ref<engine::Component>> identifier, bool persistent) {
  _identifier = std::move(identifier);
  _persistent = persistent;
}

void ModularSingleton::Awake() {
  if (!_identifier.HasReference()) {
    engine::Log::Error(GetGameObject()->Name() + ": the singleton's identifier holds no property member", this);
    return;
  }
  if (_identifier.Value()) {
    engine::GameObject::Destroy(GetGameObject());
    return;
  }
  _identifier.SetValue(engine::Ref<engine::Component>(this));
  if (_persistent) engine::GameObject::DontDestroyOnLoad(GetGameObject());
  _onInitialize.Invoke();
}

void ModularSingleton::OnDestroy() {
  // A duplicate destroyed by Awake finds the first instance here instead of itself, and so leaves
  // the property set.
  if (_identifier.HasReference() && _identifier.Value().Get() == this) _identifier.SetValue(engine::Ref<engine::Component>());
}

ENGINE_REGISTER_TYPE(ModularSingleton, "ModularSingleton");

}  // namespace corvane::Components::Runtime
