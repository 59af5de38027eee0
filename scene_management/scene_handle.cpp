/*
 * Registers the concrete handle and passage types with the engine and builds the default passage.
 */
#include "scene_management/scene_handle.h"

#include "engine/type_registration.h"

namespace corvane::SceneManagement::Runtime {

ENGINE_REGISTER_TYPE(SceneHandle, "SceneHandle");
ENGINE_REGISTER_TYPE(SceneHandlePassage, "SceneHandlePassage");

// The caller owns the result; handle is only referenced, as the passage's back link.
std::unique_ptr<SceneHandlePassage> SceneHandlePassage::CreateDefault(SceneHandle* handle) {
  auto passage = std::make_unique<SceneHandlePassage>();
  passage->SetName("Entry");
  passage->_handle = engine::Ref<SceneHandle>(handle);
  return passage;
}

}  // namespace corvane::SceneManagement::Runtime
