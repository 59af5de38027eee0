/*
 * Turns the live renderers into one frame's draw list. BuildDrawList empties the list, copies the
 * camera and light state, then takes each renderer through placement, culling and sorting into an
 * opaque batch or the transparent list. Culling works in view space on a bounding sphere, so the
 * view matrix has to be set before the renderers are visited.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// Default light: from the upper left, slightly from the front.
const Vector3 DEFAULT_LIGHT_DIRECTION = Vector3{0.45f, -0.8f, 0.4f}.Normalized();

// Sphere test against the view volume, in view space.
struct Frustum {
  bool orthographic;
  float tanX, tanY, secX, secY;  // half-angle tangents and 1/cos, perspective
  float halfWidth, halfHeight;   // orthographic
  float nearPlane, farPlane;

  explicit Frustum(const Camera& c) {
    orthographic = c.Orthographic();
    tanY = std::tan(c.FieldOfView() * Mathf::Deg2Rad * 0.5f);
    tanX = tanY * c.Aspect();
    secX = std::sqrt(1 + tanX * tanX);
    secY = std::sqrt(1 + tanY * tanY);
    halfHeight = c.OrthographicSize();
    halfWidth = halfHeight * c.Aspect();
    nearPlane = c.NearClipPlane();
    farPlane = c.FarClipPlane();
  }
  // Compares distances to the side planes multiplied through by secX or secY, which saves a
  // division. With a 90 degree field of view tanY is 1 and secY about 1.414, so a sphere of radius
  // 1 at z = 10 passes up to |y| of about 11.41.
  bool Sees(const Vector3& p, float r) const {
    if (p.z + r < nearPlane || p.z - r > farPlane) return false;
    if (orthographic) return std::fabs(p.x) <= halfWidth + r && std::fabs(p.y) <= halfHeight + r;
    return std::fabs(p.x) - tanX * p.z <= r * secX && std::fabs(p.y) - tanY * p.z <= r * secY;
  }
};

// The longest column is the largest axis scale of an unsheared matrix: scale (1, -2, 3) gives 3.
float MaxColumnLength(const Matrix4x4& m) {
  float best = 0;
  for (int c = 0; c < 3; ++c) {
    float l = m(0, c) * m(0, c) + m(1, c) * m(1, c) + m(2, c) * m(2, c);
    best = std::max(best, l);
  }
  return std::sqrt(best);
}

}  // namespace

std::size_t DrawList::ItemCount() const {
  std::size_t n = transparent.size();
  for (auto& b : opaque) n += b.size();
  return n;
}

Matrix4x4 LocalToWorldMatrix(const Transform& t) {
  Matrix4x4 local = Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
  const Transform* parent = t.Parent();
  // The parent goes on the left, so a point passes through the child's placement first.
  return parent ? LocalToWorldMatrix(*parent) * local : local;
}

void BuildDrawList(const Camera* camera, DrawList& list) {
  for (auto& b : list.opaque) b.clear();
  list.transparent.clear();
  list.culled = 0;
  list.hasCamera = camera != nullptr;
  if (!camera) return;

  list.view = camera->WorldToCameraMatrix();
  list.projection = camera->ProjectionMatrix();
  list.background = camera->BackgroundColor();
  if (const Light* light = Light::First()) {
    list.lightDirection = light->Direction().Normalized();
    Color c = light->GetColor();
    float i = light->Intensity();
    list.lightColor = {c.r * i, c.g * i, c.b * i, 1.0f};
  } else {
    list.lightDirection = DEFAULT_LIGHT_DIRECTION;
    list.lightColor = Color::White();
  }

  const Frustum frustum(*camera);
  std::uint32_t order = 0;
  for (Renderer* r : Renderer::Live()) {
    DrawItem item;
    item.localToWorld = LocalToWorldMatrix(r->GetTransform());
    item.mesh = r->MeshType();
    const Mesh& mesh = PrimitiveMeshes::Get(item.mesh);
    // Bounding radii are measured from the mesh's local origin, so that point is the sphere's
    // centre.
    Vector3 center = list.view.MultiplyPoint3x4(item.localToWorld.MultiplyPoint3x4(Vector3::Zero()));
    if (!frustum.Sees(center, mesh.boundingRadius * MaxColumnLength(item.localToWorld))) {
      ++list.culled;
      continue;
    }
    item.color = r->DrawColor();
    item.mirrored = item.localToWorld.Determinant3x3() < 0;
    item.depth = center.z;
    item.order = order++;
    // Fully transparent items are dropped without counting as culled.
    if (item.color.a <= 0.0f) continue;
    if (item.color.a < 1.0f)
      list.transparent.push_back(item);
    else
      list.opaque[static_cast<std::size_t>(DrawList::BatchIndex(item.mesh, item.mirrored))].push_back(item);
  }
  // Blending needs the farthest first; order settles equal depths, which std::sort alone could
  // leave either way round.
  std::sort(list.transparent.begin(), list.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
}

}  // namespace engine
