// Navigation: a Detour navigation mesh built with Recast from the tops of floor boxes, with
// off-mesh links (stairs, ledges) between points, and path queries on it.
//
// Decisions: one single-tile mesh per level (the store is small); agents steer themselves
// along the straight path's corners (see nav_mesh_agent.h) rather than through a crowd, which
// keeps their motion deterministic and frame-rate independent.
#pragma once

#include <memory>
#include <vector>

#include "engine/math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

struct NavFloor {
  Vector3 center;
  Vector3 size;  // the walkable surface is the top face
};

struct NavLink {
  Vector3 start;
  Vector3 end;
  float radius = 0.3f;
  bool bidirectional = true;
  int id = 0;
};

struct NavBuildSettings {
  float cellSize = 0.05f;
  float cellHeight = 0.02f;
  float agentHeight = 1.6f;
  float agentRadius = 0.15f;
  float agentClimb = 0.2f;
  float maxSlope = 45.0f;
};

struct PathCorner {
  Vector3 position;
  bool startsLink = false;  // the segment from here to the next corner crosses a link
  int linkId = 0;
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds the mesh; false (and a logged reason) when nothing walkable results.
  bool Build(const std::vector<NavFloor>& floors, const std::vector<NavLink>& links, const NavBuildSettings& settings = {});
  bool IsBuilt() const { return _query != nullptr; }
  // Corners from start to end (both snapped to the mesh); false when no path exists.
  bool FindPath(const Vector3& start, const Vector3& end, std::vector<PathCorner>& corners) const;
  // The nearest point of the mesh within maxDistance.
  bool SamplePosition(const Vector3& point, float maxDistance, Vector3& onMesh) const;

  // The mesh agents use when they have none of their own.
  static NavMesh* Current();
  static void SetCurrent(NavMesh* mesh);

 private:
  void Release();
  dtNavMesh* _mesh = nullptr;
  dtNavMeshQuery* _query = nullptr;
};

}  // namespace engine
