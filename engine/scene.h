// A scene as a value: a handle into the world's loaded scenes. Reads as invalid once the
// scene has been unloaded.
#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : _handle(handle) {}

  int Handle() const { return _handle; }
  bool IsValid() const;
  bool IsLoaded() const;
  // The persistent scene that holds objects surviving every scene load.
  bool IsPersistent() const;
  std::string Name() const;
  std::string Path() const;
  int BuildIndex() const;
  std::vector<GameObject*> RootObjects() const;
  std::size_t RootCount() const;

  bool operator==(const Scene& o) const { return _handle == o._handle; }

 private:
  int _handle = 0;
};

}  // namespace engine
