/*
 * Answers questions about a scene by looking its handle up in the current world on each call, so
 * nothing is cached, and having no world reads like an unknown handle: false, -1 or empty.
 */
#include "engine/scene.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {
namespace {
SceneData* Data(int handle) {
  World* w = World::TryCurrent();
  return w ? w->FindScene(handle) : nullptr;
}
// Name and Path use this lookup, the other readers use Data, so a name does not depend on IsValid.
const SceneData* Record(int handle) {
  World* w = World::TryCurrent();
  return w ? w->FindSceneRecord(handle) : nullptr;
}
}  // namespace

bool Scene::IsValid() const { return Data(_handle) != nullptr; }
bool Scene::IsLoaded() const {
  SceneData* d = Data(_handle);
  return d && d->loaded;
}
bool Scene::IsPersistent() const {
  SceneData* d = Data(_handle);
  return d && d->persistent;
}
std::string Scene::Name() const {
  const SceneData* d = Record(_handle);
  return d ? d->name : std::string();
}
std::string Scene::Path() const {
  const SceneData* d = Record(_handle);
  return d ? d->path : std::string();
}
int Scene::BuildIndex() const {
  SceneData* d = Data(_handle);
  return d ? d->buildIndex : -1;
}
std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  if (SceneData* d = Data(_handle))
    for (auto& r : d->roots)
      if (!r->IsDestroyed()) out.push_back(r.get());
  return out;
}
// Counts the filtered list, since roots may still hold destroyed objects.
std::size_t Scene::RootCount() const { return RootObjects().size(); }

}  // namespace engine
