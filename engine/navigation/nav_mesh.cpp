/*
 * Turns the tops of floor boxes and a list of links into a walkable mesh with Recast, loads it
 * into Detour and answers nearest-point and path queries on it. Build runs the stages in a fixed
 * order, each working on the output of earlier ones, and ends by creating _mesh and _query; until
 * that has succeeded, both kinds of query return false. The current mesh is a plain pointer in
 * StaticState that owns nothing and is cleared when that mesh is destroyed.
 */
#include "engine/navigation/nav_mesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstring>

#include "engine/log.h"
#include "engine/statics.h"

namespace engine {
namespace {
struct CurrentMesh {
  NavMesh* mesh = nullptr;
};
NavMesh*& CurrentSlot() { return StaticState<CurrentMesh>().mesh; }

// Sizes the stack arrays in FindPath. A route through more polygons is cut off before its goal and
// so counts as unreachable.
constexpr int MAX_POLYS = 512;
constexpr unsigned short WALK_FLAG = 1;

// Frees a Recast object on leaving scope, so the early returns in Build need no cleanup of their
// own.
template <class T, void (*Free)(T*)>
struct Owned {
  T* p;
  ~Owned() { Free(p); }
};
}  // namespace

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() {
  Release();
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

NavMesh* NavMesh::Current() { return CurrentSlot(); }
void NavMesh::SetCurrent(NavMesh* mesh) { CurrentSlot() = mesh; }

// The free functions accept null, so this also works before the first build. Resetting the
// pointers is what makes later queries return false.
void NavMesh::Release() {
  dtFreeNavMeshQuery(_query);
  dtFreeNavMesh(_mesh);
  _query = nullptr;
  _mesh = nullptr;
}

bool NavMesh::Build(const std::vector<NavFloor>& floors, const std::vector<NavLink>& links, const NavBuildSettings& s) {
  // The old mesh goes first, so a failed build leaves no mesh rather than the previous one.
  Release();
  if (floors.empty()) {
    Log::Warning("NavMesh: no floors to build from");
    return false;
  }
  std::vector<float> verts;
  std::vector<int> tris;
  float bmin[3] = {1e9f, 1e9f, 1e9f}, bmax[3] = {-1e9f, -1e9f, -1e9f};
  for (const NavFloor& f : floors) {
    // Just the top face of a box is used: center y 1 and size y 0.5 put the floor at 1.25. The
    // sides do not act as walls.
    float top = f.center.y + f.size.y * 0.5f;
    float x0 = f.center.x - f.size.x * 0.5f, x1 = f.center.x + f.size.x * 0.5f;
    float z0 = f.center.z - f.size.z * 0.5f, z1 = f.center.z + f.size.z * 0.5f;
    int base = static_cast<int>(verts.size() / 3);
    // This corner order makes both triangles face up. Recast judges slope by the normal's upward
    // part, so the reverse order would leave the floor unwalkable.
    float quad[12] = {x0, top, z0, x0, top, z1, x1, top, z1, x1, top, z0};
    verts.insert(verts.end(), quad, quad + 12);
    int t[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    tris.insert(tris.end(), t, t + 6);
    bmin[0] = std::min(bmin[0], x0); bmin[1] = std::min(bmin[1], top); bmin[2] = std::min(bmin[2], z0);
    bmax[0] = std::max(bmax[0], x1); bmax[1] = std::max(bmax[1], top); bmax[2] = std::max(bmax[2], z1);
  }
  // Floors at a single height would give bounds without thickness; this adds space below and an
  // agent's height above.
  bmin[1] -= 1.0f;
  bmax[1] += s.agentHeight;

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Recast wants whole cells here, rounded to the strict side: height and radius up, climb down.
  // With a cell height of 0.3, an agent height of 2 becomes 7 cells and a climb of 0.5 becomes 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8;
  cfg.mergeRegionArea = 20;
  // Detour accepts at most 6 vertices per polygon, so this cannot be raised here alone.
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  Owned<rcHeightfield, rcFreeHeightField> hf{rcAllocHeightfield()};
  if (!rcCreateHeightfield(&ctx, *hf.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
  int nt = static_cast<int>(tris.size() / 3);
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), nt,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(), nt, *hf.p,
                            cfg.walkableClimb))
    return false;
  // The filters must run before the compact heightfield is built, as that keeps just the walkable
  // spans. This one can make spans walkable, so it precedes the two that rule spans out.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf.p);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf.p);
  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p, *chf.p)) return false;
  // Pulls the edges in by the agent's radius, so that paths can treat the agent as a point. Floors
  // narrower than about twice the radius vanish.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p)) return false;
  // rcBuildRegions grows its regions from this distance field, so it has to come first.
  if (!rcBuildDistanceField(&ctx, *chf.p)) return false;
  if (!rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
  Owned<rcContourSet, rcFreeContourSet> cset{rcAllocContourSet()};
  if (!rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p)) return false;
  Owned<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
  if (!rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh.p)) return false;
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
  if (!rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh.p)) return false;
  if (pmesh.p->npolys == 0) {
    Log::Warning("NavMesh: the floors leave no walkable area");
    return false;
  }
  // Detour's default filter passes over polygons without flags; left at 0, the mesh would look
  // empty to the queries.
  for (int i = 0; i < pmesh.p->npolys; ++i) pmesh.p->flags[i] = WALK_FLAG;

  std::vector<float> linkVerts, linkRad;
  std::vector<unsigned short> linkFlags;
  std::vector<unsigned char> linkAreas, linkDir;
  std::vector<unsigned int> linkIds;
  // The lists run in step, one entry per link, with six floats in linkVerts: start, then end.
  for (const NavLink& l : links) {
    float v[6] = {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z};
    linkVerts.insert(linkVerts.end(), v, v + 6);
    linkRad.push_back(l.radius);
    linkFlags.push_back(WALK_FLAG);
    linkAreas.push_back(RC_WALKABLE_AREA);
    linkDir.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
    // Comes back in FindPath as linkId; the casts there and back preserve negative ids.
    linkIds.push_back(static_cast<unsigned int>(l.id));
  }

  // The pointers are only borrowed: dtCreateNavMeshData copies the contents into data, so the
  // Recast objects and link lists may go when Build returns.
  dtNavMeshCreateParams params{};
  params.verts = pmesh.p->verts;
  params.vertCount = pmesh.p->nverts;
  params.polys = pmesh.p->polys;
  params.polyAreas = pmesh.p->areas;
  params.polyFlags = pmesh.p->flags;
  params.polyCount = pmesh.p->npolys;
  params.nvp = pmesh.p->nvp;
  params.detailMeshes = dmesh.p->meshes;
  params.detailVerts = dmesh.p->verts;
  params.detailVertsCount = dmesh.p->nverts;
  params.detailTris = dmesh.p->tris;
  params.detailTriCount = dmesh.p->ntris;
  params.offMeshConVerts = linkVerts.data();
  params.offMeshConRad = linkRad.data();
  params.offMeshConFlags = linkFlags.data();
  params.offMeshConAreas = linkAreas.data();
  params.offMeshConDir = linkDir.data();
  params.offMeshConUserID = linkIds.data();
  params.offMeshConCount = static_cast<int>(links.size());
  // These three are in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, pmesh.p->bmin);
  rcVcopy(params.bmax, pmesh.p->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    Log::Warning("NavMesh: the mesh data could not be created");
    return false;
  }
  _mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA makes the mesh free data along with its tile. When init fails the mesh has
  // not taken it over, so it is freed here.
  if (dtStatusFailed(_mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Release();
    return false;
  }
  _query = dtAllocNavMeshQuery();
  // 2048 caps the search nodes; a search that runs out yields a partial path, which FindPath
  // rejects.
  if (dtStatusFailed(_query->init(_mesh, 2048))) {
    Release();
    return false;
  }
  return true;
}

// Searches a box reaching maxDistance along each axis, not a sphere, so the point found may lie
// farther away than maxDistance. onMesh is left untouched on failure.
bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, Vector3& onMesh) const {
  if (!_query) return false;
  dtQueryFilter filter;
  float ext[3] = {maxDistance, maxDistance, maxDistance};
  float p[3] = {point.x, point.y, point.z}, nearest[3];
  dtPolyRef ref = 0;
  // Finding nothing is not an error to Detour but leaves ref at 0, hence the second test.
  if (dtStatusFailed(_query->findNearestPoly(p, ext, &filter, &ref, nearest)) || !ref) return false;
  onMesh = {nearest[0], nearest[1], nearest[2]};
  return true;
}

// Moves both ends onto the mesh, finds the chain of polygons between them, then pulls it tight
// into corners. Whenever the result is false, corners is empty.
bool NavMesh::FindPath(const Vector3& start, const Vector3& end, std::vector<PathCorner>& corners) const {
  corners.clear();
  if (!_query) return false;
  dtQueryFilter filter;
  // Each end may lie off the mesh by about 1 sideways and 2 up or down.
  float ext[3] = {1.0f, 2.0f, 1.0f};
  float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
  float sn[3], en[3];
  dtPolyRef sRef = 0, eRef = 0;
  _query->findNearestPoly(s, ext, &filter, &sRef, sn);
  _query->findNearestPoly(e, ext, &filter, &eRef, en);
  if (!sRef || !eRef) return false;
  dtPolyRef path[MAX_POLYS];
  int n = 0;
  if (dtStatusFailed(_query->findPath(sRef, eRef, sn, en, &filter, path, &n, MAX_POLYS)) || n == 0) return false;
  if (path[n - 1] != eRef) return false;  // partial: the end is not reachable
  float straight[MAX_POLYS * 3];
  unsigned char flags[MAX_POLYS];
  dtPolyRef refs[MAX_POLYS];
  int ns = 0;
  if (dtStatusFailed(_query->findStraightPath(sn, en, path, n, straight, flags, refs, &ns, MAX_POLYS, 0))) return false;
  for (int i = 0; i < ns; ++i) {
    PathCorner c;
    c.position = {straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]};
    // Marks the corner where the path enters a link; refs[i] is then the link's own polygon, which
    // leads to the id stored by Build.
    if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) {
      c.startsLink = true;
      if (const dtOffMeshConnection* con = _mesh->getOffMeshConnectionByRef(refs[i])) c.linkId = static_cast<int>(con->userId);
    }
    corners.push_back(c);
  }
  return !corners.empty();
}

}  // namespace engine
