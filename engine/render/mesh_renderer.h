// A renderer that draws one of the primitive meshes.
#pragma once

#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    Renderer::DeclareFields(f);
    f.Add("mesh", &MeshRenderer::_mesh);
  }

  PrimitiveType MeshType() const override { return _mesh; }
  void SetMeshType(PrimitiveType mesh) { _mesh = mesh; }

 private:
  PrimitiveType _mesh = PrimitiveType::Box;
};

}  // namespace engine
