// A renderer with blend-shape weights (0 to 100 each). The primitive meshes have no shapes to
// blend, so the weights change nothing on screen; code that animates them reads and writes
// them here. The number of shapes is the length of the authored weight list.
#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    Renderer::DeclareFields(f);
    f.Add("mesh", &SkinnedMeshRenderer::_mesh).Add("blendShapeWeights", &SkinnedMeshRenderer::_weights);
  }

  PrimitiveType MeshType() const override { return _mesh; }
  void SetMeshType(PrimitiveType mesh) { _mesh = mesh; }

  int BlendShapeCount() const { return static_cast<int>(_weights.size()); }
  void SetBlendShapeCount(int count);
  // Both throw ArgumentOutOfRangeException for an index outside 0..BlendShapeCount()-1.
  float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);

 private:
  PrimitiveType _mesh = PrimitiveType::Box;
  std::vector<float> _weights;
};

}  // namespace engine
