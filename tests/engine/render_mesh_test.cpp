#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh.h"

namespace {
using engine::PrimitiveMeshes;
using engine::PrimitiveType;
using engine::Vector3;

struct MeshCase {
  PrimitiveType type;
  const char* name;
  float boundingRadius;
  Vector3 extent;  // half size of the bounds along x, y, z
};

class PrimitiveMeshTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(PrimitiveMeshTest, IsWellFormedAndSized) {
  const auto& c = GetParam();
  const auto& mesh = PrimitiveMeshes::Get(c.type);
  ASSERT_EQ(mesh.positions.size(), mesh.normals.size());
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (auto i : mesh.indices) ASSERT_LT(i, mesh.positions.size());
  for (auto& n : mesh.normals) EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
  EXPECT_NEAR(mesh.boundingRadius, c.boundingRadius, 1e-4f);
  Vector3 lo = mesh.positions[0], hi = mesh.positions[0];
  for (auto& p : mesh.positions) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(hi[axis], c.extent[axis], 1e-4f) << c.name << " axis " << axis;
    EXPECT_NEAR(lo[axis], -c.extent[axis], 1e-4f) << c.name << " axis " << axis;
  }
}

// Front faces run counter-clockwise on screen seen from outside; in the left-handed world that
// puts the raw cross product against the outward normal. A wrong winding makes the front-end
// cull the visible side of every object.
TEST_P(PrimitiveMeshTest, TrianglesFaceOutwards) {
  const auto& mesh = PrimitiveMeshes::Get(GetParam().type);
  int nonDegenerate = 0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vector3& a = mesh.positions[mesh.indices[i]];
    const Vector3& b = mesh.positions[mesh.indices[i + 1]];
    const Vector3& c = mesh.positions[mesh.indices[i + 2]];
    Vector3 cross = Vector3::Cross(b - a, c - a);
    ASSERT_GT(cross.Magnitude(), 1e-7f) << "degenerate triangle at " << i;
    ++nonDegenerate;
    Vector3 centroid = (a + b + c) / 3.0f;
    // Every primitive is convex around its origin (the quad's "outside" is -z).
    Vector3 outward = GetParam().type == PrimitiveType::Quad ? Vector3::Back() : centroid;
    EXPECT_LT(Vector3::Dot(cross, outward), 0.0f) << "triangle " << i / 3;
  }
  EXPECT_GT(nonDegenerate, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AllPrimitives, PrimitiveMeshTest,
    ::testing::Values(MeshCase{PrimitiveType::Box, "box", std::sqrt(0.75f), {0.5f, 0.5f, 0.5f}},
                      MeshCase{PrimitiveType::Sphere, "sphere", 0.5f, {0.5f, 0.5f, 0.5f}},
                      MeshCase{PrimitiveType::Capsule, "capsule", 1.0f, {0.5f, 1.0f, 0.5f}},
                      MeshCase{PrimitiveType::Quad, "quad", std::sqrt(0.5f), {0.5f, 0.5f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
