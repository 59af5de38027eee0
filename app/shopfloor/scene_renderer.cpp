/*
 * Turns a draw list into instanced OpenGL draws. The constructor builds the shader program and one
 * vertex array per primitive mesh. Each Draw stages the items as floats, uploads them to one
 * shared instance buffer and then draws slices of it through DrawRun. The slices are found by
 * counting, so the staging order and the drawing order must stay the same. The float layout is
 * written in Stage, read in DrawRun and declared in the vertex shader, so the three must change
 * together.
 */
#include "app/shopfloor/scene_renderer.h"

#include <stdexcept>
#include <string>

namespace shopfloor {
namespace {

constexpr int FLOATS_PER_INSTANCE = 29;  // 4x4 placement, RGBA colour, 3x3 normal matrix
// 29 floats of 4 bytes put 116 bytes between one instance and the next, without padding.
constexpr GLsizei INSTANCE_STRIDE = FLOATS_PER_INSTANCE * sizeof(float);
// The share of light that reaches a face turned away from the lamp. White light falling straight
// on adds the other 0.55, which makes exactly 1.
constexpr float AMBIENT = 0.45f;

// A matrix attribute takes one location per column: the placement fills 2 to 5, the colour 6 and
// the normal matrix 7 to 9.
const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
  gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
  vNormal = aNormalMatrix * aNormal;
  vColor = aColor;
}
)";

// The light direction is the way the light travels, hence the minus sign. The shader does not
// normalise it, so it has to arrive with unit length.
const char* FRAGMENT_SHADER = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
out vec4 fragColor;
void main() {
  float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  vec3 light = vec3(uAmbient) + (1.0 - uAmbient) * diffuse * uLightColor;
  fragColor = vec4(vColor.rgb * light, vColor.a);
}
)";

GLuint Compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return s;
}

// Deleting the shaders right after linking only marks them: GL keeps them while they are attached
// and frees them with the program.
GLuint Link(const char* vertex, const char* fragment) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    glDeleteProgram(p);
    throw std::runtime_error(std::string("shader program does not link: ") + log);
  }
  return p;
}

}  // namespace

SceneRenderer::SceneRenderer() {
  _program = Link(VERTEX_SHADER, FRAGMENT_SHADER);
  _viewProjection = glGetUniformLocation(_program, "uViewProjection");
  _lightDirection = glGetUniformLocation(_program, "uLightDirection");
  _lightColor = glGetUniformLocation(_program, "uLightColor");
  _ambient = glGetUniformLocation(_program, "uAmbient");
  // Only the name is made here; Draw gives the buffer its storage.
  glGenBuffers(1, &_instances);

  for (int t = 0; t < engine::PRIMITIVE_TYPE_COUNT; ++t) {
    const engine::Mesh& mesh = engine::PrimitiveMeshes::Get(static_cast<engine::PrimitiveType>(t));
    MeshBuffers& b = _meshes[static_cast<std::size_t>(t)];
    std::vector<float> interleaved;
    // Six floats per vertex, position then normal. The loop reads a normal for each position, so
    // the mesh must have at least as many.
    interleaved.reserve(mesh.positions.size() * 6);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
      const auto& p = mesh.positions[i];
      const auto& n = mesh.normals[i];
      interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    glGenBuffers(1, &b.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // The normal starts 3 floats, or 12 bytes, into the vertex.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenBuffers(1, &b.indices);
    // The vertex array records this binding, so it must be bound at this point.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    // The 16-bit indices match the GL_UNSIGNED_SHORT in DrawRun.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    b.indexCount = static_cast<GLsizei>(mesh.indices.size());
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex. Their
    // pointers are left to DrawRun, since they depend on where a run starts.
    for (GLuint a = 2; a <= 9; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
  for (auto& b : _meshes) {
    glDeleteBuffers(1, &b.vertices);
    glDeleteBuffers(1, &b.indices);
    glDeleteVertexArrays(1, &b.vao);
  }
  glDeleteBuffers(1, &_instances);
  glDeleteProgram(_program);
}

// Appends the 29 floats of one instance: placement, colour, normal matrix.
void SceneRenderer::Stage(const engine::DrawItem& item) {
  const engine::Matrix4x4& m = item.localToWorld;
  _staging.insert(_staging.end(), m.m.begin(), m.m.end());
  _staging.insert(_staging.end(), {item.color.r, item.color.g, item.color.b, item.color.a});
  // Normals go through the inverse transpose of the 3x3 part; its cofactor matrix is that up
  // to the determinant, whose sign keeps mirrored normals pointing out (the shader normalises).
  auto a = [&](int r, int c) { return m(r, c); };
  float sign = m.Determinant3x3() < 0 ? -1.0f : 1.0f;
  float cof[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // Taking the next two rows and columns in a circle gives each cofactor its sign without a
      // separate factor. A scale of (2, 1, 1) yields the diagonal (1, 2, 2), so normals lean away
      // from the stretched axis as they should.
      int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      cof[r][c] = sign * (a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1));
    }
  for (int c = 0; c < 3; ++c) _staging.insert(_staging.end(), {cof[0][c], cof[1][c], cof[2][c]});  // column-major
}

// Draws count instances starting at firstInstance. OpenGL 3.3 has no base instance for a draw, so
// the start goes into the attribute pointers: instance 10 begins at byte 1160 and its colour at
// 1224. The pointers refer to the buffer bound to GL_ARRAY_BUFFER, so Draw must have bound the
// instance buffer; binding a vertex array leaves that binding alone.
void SceneRenderer::DrawRun(engine::PrimitiveType mesh, bool mirrored, std::size_t firstInstance, std::size_t count) {
  if (count == 0) return;
  const MeshBuffers& b = _meshes[static_cast<std::size_t>(mesh)];
  glBindVertexArray(b.vao);
  auto base = static_cast<std::uintptr_t>(firstInstance) * INSTANCE_STRIDE;
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                          reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE, reinterpret_cast<const void*>(base + 16 * sizeof(float)));
  for (GLuint column = 0; column < 3; ++column)
    glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                          reinterpret_cast<const void*>(base + (20 + column * 3) * sizeof(float)));
  // Mirroring reverses the winding of the triangles; without the switch, culling would remove
  // their front faces.
  glFrontFace(mirrored ? GL_CW : GL_CCW);
  glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
  ++_drawCalls;
}

void SceneRenderer::Draw(const engine::DrawList& list, int width, int height) {
  _drawCalls = 0;
  glViewport(0, 0, width, height);
  const engine::Color bg = list.hasCamera ? list.background : engine::Color::Black();
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClearDepth(1.0);
  // glClear obeys the depth mask, so depth is cleared only while writing it is on.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!list.hasCamera || list.ItemCount() == 0) return;

  _staging.clear();
  for (const auto& batch : list.opaque)
    for (const auto& item : batch) Stage(item);
  for (const auto& item : list.transparent) Stage(item);
  glBindBuffer(GL_ARRAY_BUFFER, _instances);
  std::size_t bytes = _staging.size() * sizeof(float);
  // Doubling leaves room to grow: a need of 3000 bytes reserves 6000. The capacity never shrinks.
  if (bytes > _instanceCapacity) _instanceCapacity = bytes * 2;
  // A fresh store each frame, so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _staging.data());

  glUseProgram(_program);
  // The view applies first, then the projection.
  engine::Matrix4x4 viewProjection = list.projection * list.view;
  glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, viewProjection.m.data());
  glUniform3f(_lightDirection, list.lightDirection.x, list.lightDirection.y, list.lightDirection.z);
  glUniform3f(_lightColor, list.lightColor.r, list.lightColor.g, list.lightColor.b);
  glUniform1f(_ambient, AMBIENT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);

  std::size_t instance = 0;
  for (int i = 0; i < engine::DrawList::BATCH_COUNT; ++i) {
    const auto& batch = list.opaque[static_cast<std::size_t>(i)];
    // Each mesh has two batches, the odd one mirrored: batch 5 is mesh 2, mirrored. An empty batch
    // draws nothing.
    DrawRun(static_cast<engine::PrimitiveType>(i / 2), i % 2 == 1, instance, batch.size());
    instance += batch.size();
  }

  // Transparent items: in order, one draw per run of the same mesh and winding.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent items are still tested against the opaque depth but leave no depth of their own,
  // so they cannot hide one another.
  glDepthMask(GL_FALSE);
  const auto& t = list.transparent;
  for (std::size_t start = 0; start < t.size();) {
    // Only neighbours are joined, which keeps the blending order: meshes A, A, B, A make three
    // draws. Here instance is the index of the first transparent item, just past the opaque ones.
    std::size_t end = start + 1;
    while (end < t.size() && t[end].mesh == t[start].mesh && t[end].mirrored == t[start].mirrored) ++end;
    DrawRun(t[start].mesh, t[start].mirrored, instance + start, end - start);
    start = end;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace shopfloor
