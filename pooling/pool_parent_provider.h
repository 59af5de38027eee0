// Parents of pooled objects: every pool parent lives under one persistent object, "pools_v2",
// made on first use in a world and kept across scene loads.
#pragma once

#include <string>

#include "engine/game_object.h"

namespace corvane::Pooling::Runtime {

class PoolParentProvider {
 public:
  static constexpr const char* BASE_PARENT_NAME = "pools_v2";

  static engine::GameObject* BaseParent();
  // A new object named poolItemName + "_pool" under the base parent (a new one every call).
  static engine::GameObject* GetParent(const std::string& poolItemName);
  // Moves an existing object under the base parent.
  static void RegisterParent(engine::GameObject* parent);
};

}  // namespace corvane::Pooling::Runtime
