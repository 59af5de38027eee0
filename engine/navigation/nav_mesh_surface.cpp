/*
 * Collects floor boxes and links from every root object of the scene, bakes them into the mesh
 * this component owns and publishes that mesh through NavMesh::SetCurrent. Waking triggers a
 * build, and calling Build again starts from emptied lists.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include "engine/game_object.h"
#include "engine/navigation/off_mesh_link.h"
#include "engine/physics/collider.h"
#include "engine/scene.h"
#include "engine/type_registration.h"

namespace engine {

ENGINE_REGISTER_TYPE(NavMeshSurface, "NavMeshSurface");

namespace {
// Active by its own flags and its parents': the hierarchy flags of a tree being activated
// (the surface waking with it) are not all up to date yet.
bool ActiveInTree(const GameObject* o) {
  // An object counts only if it and every ancestor are active by their own flag; one inactive
  // parent rules it out.
  for (; o; o = o->Parent())
    if (!o->ActiveSelf()) return false;
  return true;
}
}  // namespace

void NavMeshSurface::Awake() { Build(); }

void NavMeshSurface::OnDestroy() {
  // Another surface may have made its own mesh current since, and that one must stay. Clearing
  // ours keeps agents from holding a pointer to a destroyed mesh.
  if (NavMesh::Current() == _mesh.get()) NavMesh::SetCurrent(nullptr);
}

bool NavMeshSurface::Build() {
  _floors.clear();
  _links.clear();
  for (GameObject* root : GetGameObject()->GetScene().RootObjects()) {
    for (BoxCollider* box : root->GetComponentsInChildren<BoxCollider>(true)) {
      if (!box->Enabled() || !ActiveInTree(box->GetGameObject()) || box->IsTrigger() ||
          !(floorLayers.value & LayerMask::Of(box->GetGameObject()->Layer()).value))
        continue;
      Aabb b = box->Bounds();
      _floors.push_back({(b.min + b.max) * 0.5f, b.max - b.min});
    }
    for (OffMeshLink* link : root->GetComponentsInChildren<OffMeshLink>(true))
      if (link->Enabled() && ActiveInTree(link->GetGameObject())) _links.push_back(link->ToNavLink());
  }
  // The cell height and maximum slope keep their defaults.
  NavBuildSettings settings;
  settings.agentRadius = agentRadius;
  settings.agentHeight = agentHeight;
  settings.agentClimb = agentClimb;
  settings.cellSize = cellSize;
  bool built = _mesh->Build(_floors, _links, settings);
  NavMesh::SetCurrent(_mesh.get());
  return built;
}

}  // namespace engine
