#include "game/integrations/integration_manager.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/type_registration.h"

namespace Game::Scripts::Integrations {

void IntegrationManager::Log(const std::string& message) { engine::Log::Message(message); }

namespace {
// Active below root by its own flags: while a hierarchy is being switched on, the children's
// active-in-hierarchy state is not set yet when the root is created.
bool ActiveBelow(const engine::GameObject* object, const engine::GameObject* root) {
  for (; object && object != root; object = object->Parent())
    if (!object->ActiveSelf()) return false;
  return true;
}
}  // namespace

void IntegrationManager::Awake() {
  _instances.clear();
  for (IntegrationInstance* instance : GetGameObject()->GetComponentsInChildren<IntegrationInstance>(true))
    if (ActiveBelow(instance->GetGameObject(), GetGameObject())) _instances.emplace_back(instance);
  for (const auto& instance : _instances)
    if (IntegrationInstance* i = instance.Get()) i->Init(this);
}

ENGINE_REGISTER_TYPE(IntegrationManager, "IntegrationManager");

}  // namespace Game::Scripts::Integrations
