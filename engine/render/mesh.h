// The primitive meshes renderers draw: a unit box, a sphere of diameter 1, a capsule of
// height 2 and diameter 1 along y, and a unit quad in the xy plane facing -z (towards a
// camera looking along +z). Built once, shared, read-only.
//
// Winding: the world is left-handed (x right, y up, z forward), and a triangle's front is the
// side from which its corners run counter-clockwise on screen; for the index order (a, b, c)
// that means (b - a) x (c - a) points against the outward normal.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class PrimitiveType { Box = 0, Sphere = 1, Capsule = 2, Quad = 3 };
inline constexpr int PRIMITIVE_TYPE_COUNT = 4;

struct Mesh {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<std::uint16_t> indices;  // triangles
  float boundingRadius = 0;            // around the local origin
};

class PrimitiveMeshes {
 public:
  static const Mesh& Get(PrimitiveType type);
};

}  // namespace engine
