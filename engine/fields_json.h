// The JSON side of authored fields, for the .cpp files that read JSON or declare readers of their
// own field types. Headers include engine/fields.h only.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/fields.h"
