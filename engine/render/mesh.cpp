/*
 * Generates the primitive meshes in code, once, on the first Get. The builders append corners and
 * normals without caring about index order; FinishMesh then turns the triangles the right way
 * round and measures the bounding radius, so it has to run last. The normals must be in place by
 * then, because they decide which way is out.
 */
#include "engine/render/mesh.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

// Puts every triangle's front on the side of its corners' normals (see mesh.h).
void FixWinding(Mesh& mesh) {
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vector3& a = mesh.positions[mesh.indices[i]];
    const Vector3& b = mesh.positions[mesh.indices[i + 1]];
    const Vector3& c = mesh.positions[mesh.indices[i + 2]];
    Vector3 n = mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] + mesh.normals[mesh.indices[i + 2]];
    // The cross product has to oppose the outward normal; where it agrees, swapping two corners
    // reverses the triangle.
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), n) > 0) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  }
}

void FinishMesh(Mesh& mesh) {
  FixWinding(mesh);
  for (auto& p : mesh.positions) mesh.boundingRadius = std::max(mesh.boundingRadius, p.Magnitude());
}

// u and v are full edge vectors, halved around center. Each quad gets its own four corners, so a
// box has 24 and its faces keep flat normals.
void AddQuad(Mesh& mesh, Vector3 center, Vector3 u, Vector3 v, Vector3 normal) {
  auto base = static_cast<std::uint16_t>(mesh.positions.size());
  for (auto [su, sv] : std::array<std::pair<float, float>, 4>{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}) {
    mesh.positions.push_back(center + u * (0.5f * su) + v * (0.5f * sv));
    mesh.normals.push_back(normal);
  }
  for (int k : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(static_cast<std::uint16_t>(base + k));
}

Mesh MakeBox() {
  Mesh m;
  const Vector3 x = Vector3::Right(), y = Vector3::Up(), z = Vector3::Forward();
  AddQuad(m, x * 0.5f, y, z, x);
  AddQuad(m, x * -0.5f, y, z, -x);
  AddQuad(m, y * 0.5f, x, z, y);
  AddQuad(m, y * -0.5f, x, z, -y);
  AddQuad(m, z * 0.5f, x, y, z);
  AddQuad(m, z * -0.5f, x, y, -z);
  FinishMesh(m);
  return m;
}

Mesh MakeQuad() {
  Mesh m;
  AddQuad(m, Vector3::Zero(), Vector3::Right(), Vector3::Up(), Vector3::Back());
  FinishMesh(m);
  return m;
}

// A latitude-longitude sphere of radius 0.5; with a stretch, the upper half moves up and the
// lower half down by it, which makes a capsule.
Mesh MakeRoundMesh(float stretch) {
  constexpr int SEGMENTS = 12;
  constexpr int RINGS = 8;  // even, so a ring sits on the equator
  Mesh m;
  for (int r = 0; r <= RINGS; ++r) {
    float phi = Mathf::PI * static_cast<float>(r) / RINGS;  // 0 at the top
    float y = std::cos(phi), ringRadius = std::sin(phi);
    // The equator ring appears twice for a capsule: once per hemisphere.
    int copies = (stretch > 0 && r == RINGS / 2) ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
      float offset = (r < RINGS / 2 || (r == RINGS / 2 && copy == 0)) ? stretch : -stretch;
      // The last point repeats the first, which closes the seam without wrapping indices: 13
      // points per ring.
      for (int s = 0; s <= SEGMENTS; ++s) {
        float theta = 2.0f * Mathf::PI * static_cast<float>(s) / SEGMENTS;
        Vector3 n{ringRadius * std::cos(theta), y, ringRadius * std::sin(theta)};
        m.normals.push_back(n);
        m.positions.push_back(n * 0.5f + Vector3{0, offset, 0});
      }
    }
  }
  // 9 rows for a sphere, 10 for a capsule, whose two equator rows span the straight wall.
  const int rows = static_cast<int>(m.positions.size()) / (SEGMENTS + 1);
  for (int r = 0; r + 1 < rows; ++r)
    for (int s = 0; s < SEGMENTS; ++s) {
      auto i0 = static_cast<std::uint16_t>(r * (SEGMENTS + 1) + s);
      auto i1 = static_cast<std::uint16_t>(i0 + 1);
      auto i2 = static_cast<std::uint16_t>(i0 + SEGMENTS + 1);
      auto i3 = static_cast<std::uint16_t>(i2 + 1);
      // At a pole the whole row falls on one point, so one triangle of each cell would have no
      // area and is skipped.
      bool topPole = r == 0, bottomPole = r + 2 == rows;
      if (!topPole) m.indices.insert(m.indices.end(), {i0, i2, i1});
      if (!bottomPole) m.indices.insert(m.indices.end(), {i1, i2, i3});
    }
  FinishMesh(m);
  return m;
}

}  // namespace

const Mesh& PrimitiveMeshes::Get(PrimitiveType type) {
  // The order has to match the values of PrimitiveType, which index this array.
  static const std::array<Mesh, PRIMITIVE_TYPE_COUNT> meshes = {MakeBox(), MakeRoundMesh(0), MakeRoundMesh(0.5f), MakeQuad()};
  auto index = static_cast<std::size_t>(type);
  // A value outside the enum, negative ones included, falls back to the box.
  return meshes[index < meshes.size() ? index : 0];
}

}  // namespace engine
