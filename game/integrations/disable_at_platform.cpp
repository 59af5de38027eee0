/*
 * Acts on each enabling, and on Android only: elsewhere OnEnable returns before touching the
 * object, so its active state stays as it was.
 */
#include "game/integrations/disable_at_platform.h"

#include "engine/game_object.h"
#include "engine/platform/runtime_platform.h"
#include "engine/type_registration.h"

namespace Game::Scripts::Integrations {

void DisableAtPlatform::OnEnable() {
  if (engine::Platform::Current() != engine::RuntimePlatform::Android) return;
  GetGameObject()->SetActive(!_andorid);
}

ENGINE_REGISTER_TYPE(DisableAtPlatform, "DisableAtPlatform");

}  // namespace Game::Scripts::Integrations
