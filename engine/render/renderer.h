// Renderers: components that draw a mesh with materials. A renderer holds shared materials
// (assets), can make its own copy of a material for code that changes only this renderer,
// and carries optional property blocks that override material colours per renderer, either
// for the whole renderer or for one material index.
//
// Every live (active and enabled) renderer is listed for the front-end, in the order it
// became live.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/enabled_instances.h"
#include "engine/fields.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"

namespace engine {

class Renderer : public Component {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("materials", &Renderer::_sharedMaterials);
  }
  // The first shared material (null when there is none).
  Material* SharedMaterial() const;
  void SetSharedMaterial(Material* material);
  const std::vector<Ref<Material>>& SharedMaterials() const { return _sharedMaterials; }
  void SetSharedMaterials(std::vector<Ref<Material>> materials);

  // This renderer's own copy of its first material, made on first use from the shared one
  // (a white material when there is none); it replaces the shared material in this renderer.
  Material* GetMaterial() { return GetMaterial(0); }
  Material* GetMaterial(int index);

  bool HasPropertyBlock() const;
  // Copies the renderer's block (or the block of one material index) into block; an empty
  // block when none is set.
  void GetPropertyBlock(MaterialPropertyBlock& block) const;
  void GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const;
  // Copies block in; null removes it.
  void SetPropertyBlock(const MaterialPropertyBlock* block);
  void SetPropertyBlock(const MaterialPropertyBlock* block, int materialIndex);

  // The colour the renderer is drawn in for a material index: the index's property block,
  // else the renderer's property block, else the material's colour, else white.
  Color DrawColor(int materialIndex = 0) const;
  virtual PrimitiveType MeshType() const = 0;

  // Live renderers, for drawing.
  static const std::vector<Renderer*>& Live();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Ref<Material>> _sharedMaterials;
  std::vector<std::unique_ptr<Material>> _ownMaterials;
  std::optional<MaterialPropertyBlock> _block;
  std::vector<std::optional<MaterialPropertyBlock>> _indexBlocks;
  EnabledInstances<Renderer>::Membership _enabled;
};

}  // namespace engine
