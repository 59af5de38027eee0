/*
 * Resizes, reads and writes the list of blend-shape weights, refusing an index outside it, and
 * registers the component type by name.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <string>

#include "engine/exceptions.h"
#include "engine/type_registration.h"

namespace engine {

// A count of zero or less empties the list. Growing from 2 to 4 keeps the first two weights and
// adds zeros; shrinking drops the tail.
void SkinnedMeshRenderer::SetBlendShapeCount(int count) { _weights.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || index >= BlendShapeCount())
    throw ArgumentOutOfRangeException("Blend shape index out of range: " + std::to_string(index));
  return _weights[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= BlendShapeCount())
    throw ArgumentOutOfRangeException("Blend shape index out of range: " + std::to_string(index));
  _weights[static_cast<std::size_t>(index)] = weight;
}

ENGINE_REGISTER_TYPE(SkinnedMeshRenderer, "SkinnedMeshRenderer");

}  // namespace engine
