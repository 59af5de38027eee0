/*
 * Checks where a renderer's draw colour comes from, who owns the material behind it, and how
 * renderers enter and leave the live list. A colour is looked up from the most specific source to
 * the least: index block, renderer-wide block, material, then white. Blocks and own materials are
 * copies, so changes stay with one renderer, while a shared material shows through in those that
 * still use it. The last tests take the same renderers through JSON content.
 */
#include <gtest/gtest.h>

#include "engine/asset_store.h"
#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene_loader.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::MeshRenderer;
using engine::Renderer;

class RendererTest : public testing_support::DriverTest {
 protected:
  MeshRenderer* MakeRenderer(const char* name, Material* material = nullptr) {
    auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
    if (material) r->SetSharedMaterial(material);
    return r;
  }
  // The counter gives each material in a test its own id (m1, m2, ...). The store takes ownership,
  // and the returned pointer is just a view of its asset.
  Material* MakeMaterial(Color c) {
    auto m = std::make_unique<Material>();
    m->SetId("m" + std::to_string(++_materials));
    m->SetColor(c);
    return engine::AssetStore::Add(std::move(m));
  }
  int _materials = 0;
};

TEST_F(RendererTest, DrawColourPrecedence) {
  const Color material{0.2f, 0.4f, 0.6f}, whole{1, 0, 0}, index0{0, 1, 0}, other{0, 0, 1};
  struct Case {
    const char* name;
    bool hasMaterial, wholeBlock, indexBlock, blockWithoutColor;
    Color expected;
  } cases[] = {
      {"no material", false, false, false, false, Color::White()},
      {"material", true, false, false, false, material},
      {"renderer block over material", true, true, false, false, whole},
      {"index block over renderer block", true, true, true, false, index0},
      {"block without a main colour", true, false, false, true, material},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeshRenderer* r = MakeRenderer(c.name, c.hasMaterial ? MakeMaterial(material) : nullptr);
    MaterialPropertyBlock block;
    if (c.wholeBlock) {
      // One local block serves all the settings of a case. That works because SetPropertyBlock
      // copies it, so overwriting _Color below leaves what was stored earlier as it was.
      block.SetColor("_Color", whole);
      r->SetPropertyBlock(&block);
    }
    if (c.indexBlock) {
      block.SetColor("_Color", index0);
      r->SetPropertyBlock(&block, 0);
      block.SetColor("_Color", other);
      r->SetPropertyBlock(&block, 1);  // another index does not leak into index 0
    }
    if (c.blockWithoutColor) {
      // The block exists but has no _Color, so the lookup must go on to the material's (0.2, 0.4,
      // 0.6) and not stop at the block.
      block.SetColor("_EmissionColor", other);
      r->SetPropertyBlock(&block);
    }
    EXPECT_EQ(r->DrawColor(), c.expected);
  }
}

TEST_F(RendererTest, PropertyBlocksAreCopiedInAndOut) {
  MeshRenderer* r = MakeRenderer("r", MakeMaterial(Color::Red()));
  EXPECT_FALSE(r->HasPropertyBlock());
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color::Green());
  r->SetPropertyBlock(&block, 2);
  block.SetColor("_Color", Color::Blue());  // changing the caller's block changes nothing
  EXPECT_TRUE(r->HasPropertyBlock());
  MaterialPropertyBlock read;
  r->GetPropertyBlock(read, 2);
  EXPECT_EQ(read.GetColor("_Color"), Color::Green());
  // The read block still holds green from the call before, so a missing block has to clear the
  // target and not merely leave it alone.
  r->GetPropertyBlock(read);  // no renderer-wide block: empty
  EXPECT_TRUE(read.IsEmpty());
  // Null removes the block of that index. It was the last one, so HasPropertyBlock turns false.
  r->SetPropertyBlock(nullptr, 2);
  EXPECT_FALSE(r->HasPropertyBlock());
  EXPECT_THROW(r->SetPropertyBlock(&block, -1), engine::ArgumentOutOfRangeException);
}

TEST_F(RendererTest, OwnMaterialLeavesTheSharedOneAlone) {
  Material* shared = MakeMaterial({0.5f, 0.5f, 0.5f});
  MeshRenderer* a = MakeRenderer("a", shared);
  MeshRenderer* b = MakeRenderer("b", shared);
  // The first GetMaterial call clones the shared material and puts the clone in its place on this
  // renderer. From then on SharedMaterial returns the clone too, and b keeps the original.
  Material* own = a->GetMaterial();
  ASSERT_NE(own, shared);
  EXPECT_EQ(a->GetMaterial(), own);  // made once
  EXPECT_EQ(own->Name(), shared->Name() + " (Instance)");
  own->SetColor(Color::Red());
  EXPECT_EQ(a->DrawColor(), Color::Red());
  EXPECT_EQ(b->DrawColor(), shared->GetColor());
  EXPECT_EQ(a->SharedMaterial(), own);
  // Without any material the copy starts white.
  EXPECT_EQ(MakeRenderer("c")->GetMaterial()->GetColor(), Color::White());
}

TEST_F(RendererTest, MaterialNamedColours) {
  Material* m = MakeMaterial(Color::Red());
  EXPECT_TRUE(m->HasProperty("_Color"));
  // The main colour and the name _Color are the same value, whether reached by name, by id or
  // through the plain getter, so setting _Color below also changes GetColor().
  EXPECT_EQ(m->GetColor(engine::Shader::PropertyToID("_Color")), Color::Red());
  EXPECT_FALSE(m->HasProperty("_Tint"));
  m->SetColor("_Tint", Color::Blue());
  m->SetColor("_Color", Color::Green());
  EXPECT_EQ(m->GetColor(), Color::Green());
  EXPECT_EQ(m->GetColor("_Tint"), Color::Blue());
  // A clone carries the extra named colours along with the main one.
  EXPECT_EQ(m->Clone()->GetColor("_Tint"), Color::Blue());
  EXPECT_EQ(engine::Shader::PropertyName(engine::Shader::PropertyToID("_Tint")), "_Tint");
}

TEST_F(RendererTest, LiveListFollowsActivationInOrder) {
  MeshRenderer* a = MakeRenderer("a");
  MeshRenderer* b = MakeRenderer("b");
  MeshRenderer* c = MakeRenderer("c");
  using List = std::vector<Renderer*>;
  EXPECT_EQ(Renderer::Live(), (List{a, b, c}));
  b->GetGameObject()->SetActive(false);
  EXPECT_EQ(Renderer::Live(), (List{a, c}));
  a->SetEnabled(false);
  b->GetGameObject()->SetActive(true);
  // The list is ordered by when a renderer became live, not by creation. Coming back puts b at the
  // end, behind c, and a is out because its component is disabled although its object is active.
  EXPECT_EQ(Renderer::Live(), (List{c, b}));
  GameObject::Destroy(c->GetGameObject());
  EXPECT_EQ(Renderer::Live(), (List{b}));
}

TEST_F(RendererTest, LoadsFromContent) {
  // The scene refers to the material by its id in the other text. Mesh 2 is the capsule, and a
  // colour of three numbers gets alpha 1.
  engine::AssetStore::LoadTexts({{"look.json", R"({"assets": [
      {"id": "mat_shelf", "type": "Material", "fields": {"color": [0.6, 0.3, 0.1]}}]})"},
                                 {"scene.json", R"({"scene": {"name": "Shop", "objects": [
      {"name": "Shelf", "components": [{"type": "MeshRenderer",
        "fields": {"mesh": 2, "materials": [{"asset": "mat_shelf"}]}}]},
      {"name": "Face", "components": [{"type": "SkinnedMeshRenderer",
        "fields": {"blendShapeWeights": [0, 25]}}]}]}})"}});
  engine::SceneLoader::Load("Shop");
  ASSERT_EQ(Renderer::Live().size(), 2u);
  // Live order follows the object order in the scene, so the shelf is at 0 and the face at 1.
  Renderer* shelf = Renderer::Live()[0];
  EXPECT_EQ(shelf->MeshType(), engine::PrimitiveType::Capsule);
  EXPECT_EQ(shelf->DrawColor(), (Color{0.6f, 0.3f, 0.1f}));
  auto* face = dynamic_cast<engine::SkinnedMeshRenderer*>(Renderer::Live()[1]);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->BlendShapeCount(), 2);
  EXPECT_EQ(face->GetBlendShapeWeight(1), 25.0f);
  face->SetBlendShapeWeight(0, 100);
  EXPECT_EQ(face->GetBlendShapeWeight(0), 100.0f);
  // The two weights in the content fix the count at 2, so index 2 is the first one past the end.
  EXPECT_THROW(face->GetBlendShapeWeight(2), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(face->SetBlendShapeWeight(-1, 0), engine::ArgumentOutOfRangeException);
}

TEST_F(RendererTest, AWrongMaterialReferenceIsAContentError) {
  // The reference is checked while the texts load, so the error comes before the scene is ever
  // opened.
  EXPECT_THROW(engine::AssetStore::LoadTexts({{"bad.json", R"({"scene": {"name": "Bad", "objects": [
      {"name": "Shelf", "components": [{"type": "MeshRenderer",
        "fields": {"materials": [{"asset": "no_such_material"}]}}]}]}})"}}),
               engine::ContentException);
}

}  // namespace
