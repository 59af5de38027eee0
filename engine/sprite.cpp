#include "engine/sprite.h"

#include "engine/type_registry.h"

ENGINE_REGISTER_TYPE(engine::Sprite, "Sprite");
