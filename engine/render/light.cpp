/*
 * Lists a light among the enabled instances while it is enabled, and reads its direction from the
 * transform's forward axis.
 */
#include "engine/render/light.h"

#include "engine/transform.h"
#include "engine/type_registration.h"

namespace engine {
void Light::OnEnable() { _enabled.Join(this); }
void Light::OnDisable() { _enabled.Leave(); }

Vector3 Light::Direction() const { return GetTransform().Forward(); }

Light* Light::First() { return EnabledInstances<Light>::First(); }

ENGINE_REGISTER_TYPE(Light, "Light");

}  // namespace engine
