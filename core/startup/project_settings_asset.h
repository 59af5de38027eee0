// Settings singletons: data assets of which one instance exists at run time, reached through
// Get(). The instance is set when the asset store loads the asset (the last one loaded wins)
// and cleared when the store releases it.
//
// The untyped base and the generic form share one name: ProjectSettingsAsset<> is the base,
// ProjectSettingsAsset<T> (T the concrete settings class) the singleton.
#pragma once

#include <string>
#include <string_view>

#include "engine/asset.h"

namespace corvane::ProjectSettings::Runtime {

// The settings page a settings class appears on; HideInEditor only affects authoring tools.
struct ProjectSettingsAttribute {
  const char* name;
  bool HideInEditor = false;
};

template <class T = void>
class ProjectSettingsAsset;

template <>
class ProjectSettingsAsset<void> : public engine::Asset {
 public:
  static constexpr bool LOG = false;
  static void Log(std::string_view message);
};

template <class T>
class ProjectSettingsAsset : public ProjectSettingsAsset<void> {
 public:
  static inline T* instance = nullptr;
  static T* Get() { return instance; }

  void OnAssetLoaded() final {
    Log("Assigning instance for " + Name());
    instance = static_cast<T*>(this);
    OnLoad();
  }
  void OnAssetUnloaded() final {
    if (instance == static_cast<T*>(this)) instance = nullptr;
  }

 protected:
  virtual void OnLoad() {}
};

}  // namespace corvane::ProjectSettings::Runtime
