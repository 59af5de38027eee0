/*
 * Keeps one shared platform value, Desktop until SetCurrent replaces it, so later Current calls
 * see the override.
 */
#include "engine/platform/runtime_platform.h"

#include "engine/statics.h"

namespace engine {
namespace {
struct PlatformState {
  RuntimePlatform current = RuntimePlatform::Desktop;
};
}  // namespace

RuntimePlatform Platform::Current() { return StaticState<PlatformState>().current; }
void Platform::SetCurrent(RuntimePlatform platform) { StaticState<PlatformState>().current = platform; }

}  // namespace engine
