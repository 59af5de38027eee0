/*
 * Registers the LevelEventsDispatcher component type with the engine under its own name.
 */
#include "game/common/level_events_dispatcher.h"

#include "engine/type_registration.h"

namespace Game::Scripts::Runtime {

ENGINE_REGISTER_TYPE(LevelEventsDispatcher, "LevelEventsDispatcher");

}  // namespace Game::Scripts::Runtime
