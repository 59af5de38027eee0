// The navigation surface of a level: when its object wakes, it builds a navigation mesh from
// the tops of the non-trigger box colliders of its scene on the floor layers, with the active
// off-mesh links of that scene baked in, and makes it the current mesh agents walk on. Objects
// of a scene wake after the whole scene is built, so every floor and link is there.
#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/layer_mask.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

class NavMeshSurface : public Component {
 public:
  LayerMask floorLayers{-1};
  float agentRadius = 0.15f;
  float agentHeight = 1.6f;
  float agentClimb = 0.2f;
  float cellSize = 0.05f;

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("floorLayers", &NavMeshSurface::floorLayers).Add("agentRadius", &NavMeshSurface::agentRadius);
    f.Add("agentHeight", &NavMeshSurface::agentHeight).Add("agentClimb", &NavMeshSurface::agentClimb);
    f.Add("cellSize", &NavMeshSurface::cellSize);
  }

  // Builds (again) from the scene as it is now; false, with a logged reason, when nothing
  // walkable results. The mesh becomes current either way (an unbuilt mesh finds no path).
  bool Build();
  const NavMesh& Mesh() const { return *_mesh; }
  // What the last build used.
  const std::vector<NavFloor>& Floors() const { return _floors; }
  const std::vector<NavLink>& Links() const { return _links; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<NavMesh> _mesh = std::make_unique<NavMesh>();
  std::vector<NavFloor> _floors;
  std::vector<NavLink> _links;
};

}  // namespace engine
