/*
 * Registers MeshRenderer with the engine's type registration under that name.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/type_registration.h"

namespace engine {

ENGINE_REGISTER_TYPE(MeshRenderer, "MeshRenderer");

}  // namespace engine
