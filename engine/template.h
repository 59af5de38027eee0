// A template: an authored object tree that is copied under a parent at run time. The first
// copy in a world builds an inactive prototype in a hidden scene; every copy is made from the
// prototype through the component types' field declarations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/fields.h"
#include "engine/math.h"

namespace engine {

class GameObject;

class Template : public Asset {
 public:
  void SetSource(const Json& object, std::string file);
  // Wraps an existing object (made by code) as a template.
  void SetPrototype(GameObject* prototype);
  GameObject* Instantiate(GameObject* parent = nullptr);
  GameObject* Instantiate(const Vector3& position, const Quaternion& rotation, GameObject* parent = nullptr);
  // The prototype, built on first use.
  GameObject* Prototype();
  // Builds the tree once to find authoring errors (used by the asset store).
  void Check();

 private:
  std::vector<GameObject*> Build(GameObject* parent);

  std::shared_ptr<const Json> _object;
  std::string _file;
  Ref<GameObject> _prototype;
  const void* _world = nullptr;
  bool _building = false;
};

// Copies an object and its children under parent (null: the root of the active scene).
// References inside the copied hierarchy point into the copy. The copy is active when the
// original is active itself.
GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr);

// The copy a scene or template places while it is being built: under parent (null: a root of
// the scene being built), with its root named name, not activated (the build activates it).
GameObject* InstantiateInBuild(GameObject* original, GameObject* parent, const std::string& name);

}  // namespace engine
