/*
 * Runs the component and layout helpers on real game objects under the driver fixture. The
 * component tests cover filling cached references and building a transform matrix, and the grid
 * test derives column and row counts from sizes set on a rect. Expected values come from the
 * objects the tests create, from the engine's own transform, or from a table of worked cases.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/common/component_ext.h"
#include "core/common/layout_group_ext.h"
#include "engine/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "tests/testing/driver_fixture.h"

namespace {
using corvane::Common::Runtime::ComponentExt;
using corvane::Common::Runtime::LayoutGroupExt;
using engine::GameObject;
using engine::ui::GridLayoutGroup;
using engine::ui::RectTransform;

// Has no data, so the tests tell markers apart by address alone.
class Marker : public engine::Component {};

using ComponentExtTest = testing_support::DriverTest;

TEST_F(ComponentExtTest, CacheFillsOnlyAnEmptyReference) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Marker* onA = a->AddComponent<Marker>();
  Marker* onB = b->AddComponent<Marker>();
  engine::Ref<Marker> ref;
  ComponentExt::Cache(ref, a);
  EXPECT_EQ(ref.Get(), onA);
  // The reference already holds a live target, so the second object is ignored.
  ComponentExt::Cache(ref, b);
  EXPECT_EQ(ref.Get(), onA);
  GameObject::Destroy(onA);
  ComponentExt::Cache(ref, b);  // a destroyed target reads as empty
  EXPECT_EQ(ref.Get(), onB);
}

TEST_F(ComponentExtTest, CacheInChildrensOfAListTakesInactiveChildrenOnlyWhenEmpty) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root);
  child->SetActive(false);
  Marker* hidden = child->AddComponent<Marker>();
  engine::Ref<Marker> single;
  ComponentExt::CacheInChildrens(single, root);
  EXPECT_FALSE(single);  // the single form searches active children only
  std::vector<engine::Ref<Marker>> list;
  ComponentExt::CacheInChildrens(list, root);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Get(), hidden);
  // The root now has a marker that a new search could find. The size staying at 1 shows that a
  // filled list is not searched again.
  root->AddComponent<Marker>();
  ComponentExt::CacheInChildrens(list, root);
  EXPECT_EQ(list.size(), 1u);
}

TEST_F(ComponentExtTest, TrsMatrixPlacesPointsLikeTheTransform) {
  GameObject* parent = GameObject::Create("parent");
  // The parent's scale and turn must reach the child's matrix, so one built from local values
  // alone would fail. The scale is uniform because a non-uniform one combined with rotation can
  // cause shear, which a single translation, rotation and scale cannot express.
  parent->GetTransform().SetLocalScale({2, 2, 2});
  parent->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
  GameObject* child = GameObject::Create("child", parent);
  child->GetTransform().SetLocalPosition({1, 2, 3});
  engine::Matrix4x4 m = ComponentExt::GetTRSMatrix(child->GetTransform());
  engine::Vector3 local{0.5f, -1, 2};
  engine::Vector3 expected = child->GetTransform().TransformPoint(local);
  engine::Vector3 got = m.MultiplyPoint3x4(local);
  EXPECT_NEAR(got.x, expected.x, 1e-4);
  EXPECT_NEAR(got.y, expected.y, 1e-4);
  EXPECT_NEAR(got.z, expected.z, 1e-4);
}

using LayoutGroupExtTest = testing_support::DriverTest;

TEST_F(LayoutGroupExtTest, FlexibleDimensionsCountWholeCells) {
  struct Case {
    engine::Vector2 size, cell, spacing;
    engine::ui::RectOffset padding;
    engine::Vector2Int expected;
  };
  // One spacing is added to the size because n cells have only n - 1 gaps: three cells of 30 with
  // gaps of 5 need 100, and 105 / 35 = 3. Padding is subtracted first, its first two numbers from
  // the width and the last two from the height. The result never drops below 1 on either axis.
  const Case cases[] = {
      {{95, 95}, {30, 30}, {5, 5}, {}, {2, 2}},                 // floor((95 + 5 + 0.001) / 35) = 2
      {{100, 100}, {30, 30}, {5, 5}, {}, {3, 3}},               // floor(105.001 / 35) = 3
      {{99.99f, 60}, {30, 30}, {5, 0}, {}, {2, 2}},  // just short of a third cell
      {{100, 60}, {30, 30}, {5, 0}, {}, {3, 2}},
      {{20, 20}, {30, 30}, {5, 5}, {}, {1, 1}},                 // smaller than one cell
      {{0, 0}, {30, 30}, {0, 0}, {}, {1, 1}},
      {{200, 100}, {40, 20}, {0, 0}, {10, 30, 5, 15}, {4, 4}},  // (200 - 40) / 40, (100 - 20) / 20
      {{90, 90}, {30, 30}, {0, 0}, {}, {3, 3}},                 // 0.001 keeps exact fits whole
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("grid");
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetSizeDelta(c.size);
    auto* grid = go->AddComponent<GridLayoutGroup>();
    grid->SetCellSize(c.cell);
    grid->SetSpacing(c.spacing);
    grid->SetPadding(c.padding);
    EXPECT_EQ(LayoutGroupExt::GetFlexibleDimensions(*grid), c.expected) << c.size.x << "x" << c.size.y;
  }
}

}  // namespace
