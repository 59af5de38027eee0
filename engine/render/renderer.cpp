/*
 * Keeps a renderer's materials and colour overrides and works out the colour to draw with. Shared
 * materials and index blocks are separate lists that go by material index and grow on demand, so
 * they can differ in length. GetMaterial puts a private copy into the shared list, where
 * SharedMaterial and DrawColor then find it. OnEnable and OnDisable join and leave the list that
 * Live returns.
 */
#include "engine/render/renderer.h"

#include "engine/exceptions.h"
#include "engine/render/shader.h"

namespace engine {
namespace {
void CheckIndex(int index) {
  if (index < 0) throw ArgumentOutOfRangeException("materialIndex must not be negative: " + std::to_string(index));
}
}  // namespace

Material* Renderer::SharedMaterial() const {
  return _sharedMaterials.empty() ? nullptr : _sharedMaterials.front().Get();
}

void Renderer::SetSharedMaterial(Material* material) {
  if (_sharedMaterials.empty())
    _sharedMaterials.emplace_back(material);
  else
    _sharedMaterials.front() = Ref<Material>(material);
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) { _sharedMaterials = std::move(materials); }

Material* Renderer::GetMaterial(int index) {
  CheckIndex(index);
  auto i = static_cast<std::size_t>(index);
  // Asking for index 2 of an empty list makes it three long; slots 0 and 1 stay null.
  if (i >= _sharedMaterials.size()) _sharedMaterials.resize(i + 1);
  Material* current = _sharedMaterials[i].Get();
  // A slot that already holds one of this renderer's copies is returned as it is, so repeated
  // calls do not clone again.
  for (auto& own : _ownMaterials)
    if (own.get() == current) return current;
  std::unique_ptr<Material> copy;
  if (current) {
    copy = current->Clone();
  } else {
    copy = std::make_unique<Material>();
    copy->SetName("Default (Instance)");
  }
  Material* raw = copy.get();
  _ownMaterials.push_back(std::move(copy));
  _sharedMaterials[i] = Ref<Material>(raw);
  return raw;
}

bool Renderer::HasPropertyBlock() const {
  if (_block) return true;
  for (auto& b : _indexBlocks)
    if (b) return true;
  return false;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const { block = _block ? *_block : MaterialPropertyBlock{}; }

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const {
  CheckIndex(materialIndex);
  auto i = static_cast<std::size_t>(materialIndex);
  block = i < _indexBlocks.size() && _indexBlocks[i] ? *_indexBlocks[i] : MaterialPropertyBlock{};
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock* block) {
  if (block)
    _block = *block;
  else
    _block.reset();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock* block, int materialIndex) {
  CheckIndex(materialIndex);
  auto i = static_cast<std::size_t>(materialIndex);
  if (i >= _indexBlocks.size()) {
    // Clearing an index past the end has nothing to remove, so the list does not grow.
    if (!block) return;
    _indexBlocks.resize(i + 1);
  }
  if (block)
    _indexBlocks[i] = *block;
  else
    _indexBlocks[i].reset();
}

Color Renderer::DrawColor(int materialIndex) const {
  const int id = Shader::MainColorId();
  auto i = static_cast<std::size_t>(materialIndex);
  // An index block without the main colour does not stop the search; the renderer's block is asked
  // next. A negative index becomes a huge size_t and fails both size tests.
  if (i < _indexBlocks.size() && _indexBlocks[i] && _indexBlocks[i]->HasColor(id)) return _indexBlocks[i]->GetColor(id);
  if (_block && _block->HasColor(id)) return _block->GetColor(id);
  if (i < _sharedMaterials.size())
    if (Material* m = _sharedMaterials[i].Get()) return m->GetColor();
  return Color::White();
}

const std::vector<Renderer*>& Renderer::Live() { return EnabledInstances<Renderer>::All(); }

void Renderer::OnEnable() { _enabled.Join(this); }
void Renderer::OnDisable() { _enabled.Leave(); }

}  // namespace engine
