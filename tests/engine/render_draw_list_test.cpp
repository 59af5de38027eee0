/*
 * Builds draw lists from small sets of renderers and checks how BuildDrawList sorts them. Opaque
 * items go into one batch per mesh and mirroring, transparent ones into a single list ordered by
 * depth, and what the camera cannot see is counted as culled. The fixture keeps one camera at z =
 * -10 looking along +z and one list that is rebuilt in place, so a build has to replace the
 * results of the one before.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "tests/testing/alloc_counter.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::Color;
using engine::DrawList;
using engine::GameObject;
using engine::MeshRenderer;
using engine::PrimitiveType;
using engine::Vector3;

class DrawListTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    // A square screen gives the same view limits sideways and vertically, which the culling cases
    // rely on.
    engine::PlatformInput::SetScreenSize(400, 400);
    auto* o = GameObject::Create("camera");
    o->GetTransform().SetPosition({0, 0, -10});
    camera = o->AddComponent<engine::Camera>();
  }
  MeshRenderer* Add(Vector3 position, PrimitiveType mesh = PrimitiveType::Box, Color color = Color::White(),
                    Vector3 scale = Vector3::One()) {
    auto* o = GameObject::Create("r");
    o->GetTransform().SetPosition(position);
    o->GetTransform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMeshType(mesh);
    // GetMaterial gives this renderer a material of its own, so the colour set here does not reach
    // other renderers.
    r->GetMaterial()->SetColor(color);
    return r;
  }
  std::size_t Batch(PrimitiveType mesh, bool mirrored = false) const {
    return list.opaque[static_cast<std::size_t>(DrawList::BatchIndex(mesh, mirrored))].size();
  }
  engine::Camera* camera = nullptr;
  DrawList list;
};

TEST_F(DrawListTest, BatchesByMeshAndMirroring) {
  Add({0, 0, 0});
  Add({1, 0, 0}, PrimitiveType::Sphere);
  // One negative scale axis turns the triangle winding around, so this sphere needs a batch apart
  // from the plain one.
  Add({2, 0, 0}, PrimitiveType::Sphere, Color::White(), {-1, 1, 1});
  Add({-1, 0, 0}, PrimitiveType::Quad);
  engine::BuildDrawList(camera, list);
  EXPECT_EQ(Batch(PrimitiveType::Box), 1u);
  EXPECT_EQ(Batch(PrimitiveType::Sphere), 1u);
  EXPECT_EQ(Batch(PrimitiveType::Sphere, true), 1u);
  EXPECT_EQ(Batch(PrimitiveType::Quad), 1u);
  EXPECT_EQ(list.ItemCount(), 4u);
}

TEST_F(DrawListTest, LeavesOutWhatTheCameraCannotSee) {
  // 60 degrees vertical, square screen: at depth 10 the view reaches about 5.77 to each side.
  struct Case {
    const char* name;
    Vector3 position, scale;
    bool seen;
  } cases[] = {
      {"ahead", {0, 0, 0}, {1, 1, 1}, true},
      {"behind", {0, 0, -12}, {1, 1, 1}, false},
      {"beyond the far plane", {0, 0, 1000}, {1, 1, 1}, false},
      {"far right", {9, 0, 0}, {1, 1, 1}, false},
      {"just outside but large", {7, 0, 0}, {4, 4, 4}, true},
      {"above", {0, 8, 0}, {1, 1, 1}, false},
  };
  // The limit is 10 * tan(30°), about 5.77. The unit box at x = 9 starts at 8.5 and is out, while
  // the box at x = 7 with size 4 starts at x = 5 and is partly in, so a test of the centre alone
  // would fail here.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeshRenderer* r = Add(c.position, PrimitiveType::Box, Color::White(), c.scale);
    engine::BuildDrawList(camera, list);
    EXPECT_EQ(list.ItemCount(), c.seen ? 1u : 0u);
    EXPECT_EQ(list.culled, c.seen ? 0 : 1);
    // Each case must start without renderers, since the counts above expect exactly one candidate.
    GameObject::Destroy(r->GetGameObject());
  }
}

TEST_F(DrawListTest, TransparentItemsBackToFrontAndInvisibleOnesSkipped) {
  Add({0, 0, 5}, PrimitiveType::Box, {1, 0, 0, 0.5f});
  Add({0, 0, 20}, PrimitiveType::Box, {0, 1, 0, 0.5f});
  Add({0, 0, 0}, PrimitiveType::Box, {0, 0, 1, 0.5f});
  Add({0, 0, 1}, PrimitiveType::Box, {1, 1, 1, 0.0f});
  engine::BuildDrawList(camera, list);
  // Depth is measured from the camera at z = -10, so z = 20, 5 and 0 give 30, 15 and 10: green,
  // red, blue. Blending needs the farthest first. The fourth box has alpha 0 and is not listed at
  // all.
  ASSERT_EQ(list.transparent.size(), 3u);
  EXPECT_EQ(list.transparent[0].color.g, 1.0f);
  EXPECT_EQ(list.transparent[1].color.r, 1.0f);
  EXPECT_EQ(list.transparent[2].color.b, 1.0f);
  EXPECT_NEAR(list.transparent[0].depth, 30.0f, 1e-4f);
  EXPECT_EQ(list.ItemCount(), 3u);
}

TEST_F(DrawListTest, PlacementComposesParents) {
  auto* parent = GameObject::Create("parent");
  parent->GetTransform().SetPosition({1, 2, 3});
  parent->GetTransform().SetEulerAngles({0, 90, 0});
  parent->GetTransform().SetLocalScale({2, 1, 1});
  auto* child = GameObject::Create("child", parent);
  child->GetTransform().SetLocalPosition({1, 0, 1});
  child->GetTransform().SetLocalEulerAngles({30, 0, 0});
  // The matrix has to agree with TransformPoint. For the child's origin, (1, 0, 1) is scaled to
  // (2, 0, 1), turned by 90 degrees about y to (1, 0, -2) and moved to (2, 2, 1).
  engine::Matrix4x4 m = engine::LocalToWorldMatrix(child->GetTransform());
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0.5f, -1, 2}}) {
    Vector3 expected = child->GetTransform().TransformPoint(p);
    Vector3 got = m.MultiplyPoint3x4(p);
    EXPECT_NEAR(got.x, expected.x, 1e-4f);
    EXPECT_NEAR(got.y, expected.y, 1e-4f);
    EXPECT_NEAR(got.z, expected.z, 1e-4f);
  }
}

TEST_F(DrawListTest, LightAndCamera) {
  engine::BuildDrawList(nullptr, list);
  EXPECT_FALSE(list.hasCamera);
  Add({0, 0, 0});
  // Without a camera nothing is listed, even with a renderer in the scene.
  engine::BuildDrawList(nullptr, list);
  EXPECT_EQ(list.ItemCount(), 0u);

  auto* lo = GameObject::Create("sun");
  lo->GetTransform().SetEulerAngles({90, 0, 0});  // straight down
  auto* light = lo->AddComponent<engine::Light>();
  light->SetColor({1, 0.5f, 0});
  light->SetIntensity(2);
  camera->SetBackgroundColor({0.1f, 0.2f, 0.3f});
  engine::BuildDrawList(camera, list);
  EXPECT_TRUE(list.hasCamera);
  EXPECT_EQ(list.background, (Color{0.1f, 0.2f, 0.3f}));
  EXPECT_NEAR(list.lightDirection.y, -1.0f, 1e-5f);
  // Intensity multiplies the colour channels but not alpha: (1, 0.5, 0) times 2 is (2, 1, 0) with
  // alpha still 1.
  EXPECT_EQ(list.lightColor, (Color{2, 1, 0, 1}));
}

TEST_F(DrawListTest, RebuildingAllocatesNothing) {
  for (int i = 0; i < 200; ++i) {
    // The grid mixes the four mesh types and makes every seventh item, 29 of the 200, transparent,
    // so both the batches and the sorted list are filled.
    Add({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10 % 5) - 2, static_cast<float>(i / 50)},
        static_cast<PrimitiveType>(i % 4), Color{1, 1, 1, i % 7 == 0 ? 0.5f : 1.0f});
  }
  // This build may allocate while the lists grow; the three counted ones must get by with that
  // capacity, the depth sort included.
  engine::BuildDrawList(camera, list);
  std::size_t items = list.ItemCount();
  testing_support::AllocationCounter counter;
  for (int frame = 0; frame < 3; ++frame) engine::BuildDrawList(camera, list);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(list.ItemCount(), items);
}

}  // namespace
