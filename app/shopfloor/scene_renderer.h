// Draws the engine's draw list (engine/render/draw_list.h) with OpenGL 3.3: one shared vertex
// buffer per primitive mesh, one instanced draw per opaque batch, transparent items last in
// their back-to-front order with blending. Lighting is one directional light plus ambient.
// The per-instance data (placement, colour and normal matrix) goes up in one buffer per frame.
#pragma once

#include <array>
#include <vector>

#include "app/shopfloor/gl.h"
#include "engine/render/draw_list.h"

namespace shopfloor {

class SceneRenderer {
 public:
  // Needs a current GL 3.3 context; throws std::runtime_error when a shader fails to build.
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears to the camera's background (black without a camera) and draws the items.
  void Draw(const engine::DrawList& list, int width, int height);
  int DrawCalls() const { return _drawCalls; }

 private:
  struct MeshBuffers {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
  };
  void Stage(const engine::DrawItem& item);
  void DrawRun(engine::PrimitiveType mesh, bool mirrored, std::size_t firstInstance, std::size_t count);

  GLuint _program = 0;
  GLint _viewProjection = -1, _lightDirection = -1, _lightColor = -1, _ambient = -1;
  GLuint _instances = 0;
  std::size_t _instanceCapacity = 0;  // bytes
  std::array<MeshBuffers, engine::PRIMITIVE_TYPE_COUNT> _meshes{};
  std::vector<float> _staging;
  int _drawCalls = 0;
};

}  // namespace shopfloor
