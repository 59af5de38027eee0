// Registering a type: included by the .cpp file that registers it (ENGINE_REGISTER_TYPE) or reads
// authored JSON itself. Headers include engine/fields.h or engine/type_registry.h only.
#pragma once

#include "engine/fields.h"
#include "engine/type_registry.h"
