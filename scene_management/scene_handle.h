// Scene handles: data assets that stand for one scene of the content, so that world graphs,
// managers and save records name scenes without depending on the loader's scene list. A
// handle carries a stable GUID, the scene's path, the named passages through which other
// scenes connect to it, typed properties and, for levels, an environment scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/common/guid_field.h"
#include "engine/asset.h"
#include "engine/fields.h"

namespace corvane::SceneManagement::Runtime {

class SceneHandle;

// Something attached to one scene handle.
class SceneHandleMember : public engine::Asset {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_handle", &SceneHandleMember::_handle);
  }

  SceneHandle* Handle() const { return _handle.Get(); }

 protected:
  SceneHandleMember() = default;
  engine::Ref<SceneHandle> _handle;
};

// A named entry or exit point of a scene; its name is the asset's name.
class SceneHandlePassage final : public SceneHandleMember {
 public:
  // A new passage named "Entry" of handle (not added to the asset store).
  static std::unique_ptr<SceneHandlePassage> CreateDefault(SceneHandle* handle);
};

// Base of typed data attached to a handle.
class SceneHandleProperty : public SceneHandleMember {
 protected:
  SceneHandleProperty() = default;
};

class SceneHandle final : public engine::Asset {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_guid", &SceneHandle::_guid)
        .Add("_buildPath", &SceneHandle::_buildPath)
        .Add("_buildHasRefernece", &SceneHandle::_buildHasRefernece)
        .Add("_passages", &SceneHandle::_passages)
        .Add("_properties", &SceneHandle::_properties)
        .Add("_environment", &SceneHandle::_environment);
  }

  // The identity text: the user-defined id when in use, else the GUID text.
  std::string GUID() const { return _guid.Value(); }
  const std::string& Path() const { return _buildPath; }
  bool HasReference() const { return _buildHasRefernece; }
  const std::vector<engine::Ref<SceneHandlePassage>>& Passages() const { return _passages; }
  SceneHandle* Environment() const { return _environment.Get(); }

  // The first property that is a T, in list order.
  template <class T>
  bool TryGetProperty(T*& property) const {
    for (auto& p : _properties)
      if (auto* t = dynamic_cast<T*>(p.Get())) {
        property = t;
        return true;
      }
    property = nullptr;
    return false;
  }
  // Every property that is a T, in list order; true when there is at least one.
  template <class T>
  bool TryGetProperties(std::vector<T*>& properties) const {
    properties.clear();
    for (auto& p : _properties)
      if (auto* t = dynamic_cast<T*>(p.Get())) properties.push_back(t);
    return !properties.empty();
  }

 private:
  corvane::Common::Runtime::GUIDField _guid = corvane::Common::Runtime::GUIDField::Default();
  std::string _buildPath;
  bool _buildHasRefernece = false;
  std::vector<engine::Ref<SceneHandlePassage>> _passages;
  std::vector<engine::Ref<SceneHandleProperty>> _properties;
  engine::Ref<SceneHandle> _environment;
};

}  // namespace corvane::SceneManagement::Runtime
