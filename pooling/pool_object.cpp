/*
 * Finds the component that a pool asset copies: the template reference is checked, then the
 * prototype's components are scanned in order and the first live one of the wanted type is
 * returned. Failures throw with the asset's id.
 */
#include "pooling/pool_object.h"

#include "engine/game_object.h"
#include "engine/type_registration.h"

namespace corvane::Pooling::Runtime {

ENGINE_REGISTER_TYPE(ComponentPoolObject<>, "ComponentPoolObject");

engine::Component* PoolObject<void>::TemplateComponent(const engine::Ref<engine::Template>& elementTemplate,
                                                       const engine::TypeInfo& type) const {
  if (!elementTemplate) throw engine::NullReferenceException(fmt::format("Pool element template is null! Check {0}.", Id()));
  engine::GameObject* root = elementTemplate->Prototype();
  // Only the root's own list is searched, so a matching component on a child object still ends in
  // the throw below.
  for (auto& c : root->Components())
    if (!c->IsDestroyed() && type.isInstance(c.get())) return c.get();
  throw engine::InvalidOperationException(
      fmt::format("Pool element template {0} of {1} has no {2} component.", elementTemplate->Id(), Id(), type.name));
}

}  // namespace corvane::Pooling::Runtime
