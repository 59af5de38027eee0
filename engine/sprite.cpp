/*
 * Registers the sprite asset class under the type name "Sprite".
 */
#include "engine/sprite.h"

#include "engine/type_registration.h"

ENGINE_REGISTER_TYPE(engine::Sprite, "Sprite");
