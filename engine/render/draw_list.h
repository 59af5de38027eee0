// What one frame of the world looks like through a camera, ready for a graphics back end:
// the view and projection, the light, and the live renderers as draw items, opaque ones in
// batches by mesh (and mirroring, which flips the triangle winding) and transparent ones
// (alpha below 1) sorted back to front. Renderers outside the view are left out.
//
// The lists keep their capacity from frame to frame, so building the same scene again
// allocates nothing.
#pragma once

#include <array>
#include <vector>

#include "engine/math.h"
#include "engine/render/matrix4x4.h"
#include "engine/render/mesh.h"

namespace engine {

class Camera;
class Transform;

struct DrawItem {
  Matrix4x4 localToWorld;
  Color color;
  PrimitiveType mesh = PrimitiveType::Box;
  bool mirrored = false;  // negative determinant: the front faces wind the other way
  float depth = 0;        // distance in front of the camera
  std::uint32_t order = 0;
};

struct DrawList {
  static constexpr int BATCH_COUNT = PRIMITIVE_TYPE_COUNT * 2;
  static constexpr int BatchIndex(PrimitiveType mesh, bool mirrored) {
    return static_cast<int>(mesh) * 2 + (mirrored ? 1 : 0);
  }

  bool hasCamera = false;
  Matrix4x4 view;
  Matrix4x4 projection;
  Color background = Color::Black();
  Vector3 lightDirection;  // the direction the light travels, unit length
  Color lightColor;        // colour times intensity
  std::array<std::vector<DrawItem>, BATCH_COUNT> opaque;
  std::vector<DrawItem> transparent;
  int culled = 0;

  std::size_t ItemCount() const;
};

// The world placement of a transform as a matrix, composed along its parents.
Matrix4x4 LocalToWorldMatrix(const Transform& transform);

// Fills list with the live renderers seen through camera (null: the list has no camera and no
// items).
void BuildDrawList(const Camera* camera, DrawList& list);

}  // namespace engine
