// The platform the build runs on. The desktop build is neither mobile platform; tests and
// tools may pretend to be one.
#pragma once

namespace engine {

enum class RuntimePlatform { Desktop, Android, IOS };

struct Platform {
  static RuntimePlatform Current();
  static void SetCurrent(RuntimePlatform platform);
};

}  // namespace engine
