// The engine a tween runs on.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvane::Tweening::Runtime {

enum class UpdateType : std::int32_t {
  Update = 0,       // once per frame
  FixedUpdate = 1,  // once per physics step
  LateUpdate = 2,   // once per frame, after all per-frame updates
  Segmented = 3,    // spread over frames, one segment per frame
};

inline constexpr int UPDATE_TYPE_COUNT = 4;

inline constexpr std::string_view UpdateTypeName(UpdateType type) {
  switch (type) {
    case UpdateType::Update: return "Update";
    case UpdateType::FixedUpdate: return "FixedUpdate";
    case UpdateType::LateUpdate: return "LateUpdate";
    case UpdateType::Segmented: return "Segmented";
  }
  return "Unknown";
}

}  // namespace corvane::Tweening::Runtime
