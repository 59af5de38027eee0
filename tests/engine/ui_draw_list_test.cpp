/*
 * Checks what the UI hands over for drawing: which elements appear, in what order, and with which
 * colour and place. Each test builds canvases and elements, then has CollectDrawList fill the
 * fixture's items. Names turns those items into object names for comparing order, and the items
 * stay available for closer checks afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui_fixture.h"

namespace {
using engine::GameObject;
using namespace engine::ui;

class UiDrawListTest : public ui_testing::UiTest {
 protected:
  // An item carries either an image or a text; the text is used when the image is null, and the
  // name comes from the object that owns it.
  std::vector<std::string> Names() {
    CollectDrawList(items);
    std::vector<std::string> out;
    for (auto& item : items)
      out.push_back((item.image ? item.image->GetGameObject() : item.text->GetGameObject())->Name());
    return out;
  }
  std::vector<UiDrawItem> items;
};

TEST_F(UiDrawListTest, CanvasesBySortingOrderThenTheirTreesDepthFirst) {
  GameObject* back = AddRect(root, "back", {0, 0, 100, 100})->GetGameObject();
  back->AddComponent<Image>();
  AddRect(back, "label", {0, 0, 50, 20})->GetGameObject()->AddComponent<Text>()->SetText("Hi");
  AddRect(root, "front", {0, 0, 10, 10})->GetGameObject()->AddComponent<Image>();

  GameObject* hud = GameObject::Create("hud");
  hud->AddComponent<RectTransform>();
  // An order of -1 puts this canvas below the fixture's, so "under" is drawn first although it was
  // created last.
  hud->AddComponent<Canvas>()->SetSortingOrder(-1);
  AddRect(hud, "under", {0, 0, 10, 10})->GetGameObject()->AddComponent<Image>();

  // Within a canvas a parent precedes its children, and a whole branch precedes the next sibling:
  // "back", its "label", then "front".
  EXPECT_EQ(Names(), (std::vector<std::string>{"under", "back", "label", "front"}));
  EXPECT_EQ(items[2].text->GetText(), "Hi");
}

TEST_F(UiDrawListTest, HiddenElementsAreLeftOutAndGroupsFade) {
  GameObject* panel = AddRect(root, "panel", {0, 0, 100, 100})->GetGameObject();
  auto* image = panel->AddComponent<Image>();
  image->SetColor({1, 0, 0, 0.8f});
  image->SetType(Image::Type::Filled);
  image->SetFillAmount(1.5f);
  panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  // Group alphas multiply down the tree with the image's own: 0.8 * 0.5 * 0.5 = 0.2.
  root->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  AddRect(panel, "off", {0, 0, 1, 1})->GetGameObject()->SetActive(false);
  AddRect(panel, "disabled", {0, 0, 1, 1})->GetGameObject()->AddComponent<Image>()->SetEnabled(false);
  GameObject* nested = AddRect(panel, "nested", {0, 0, 1, 1})->GetGameObject();
  // Disabling the nested canvas also removes the enabled image inside it.
  nested->AddComponent<Canvas>()->SetEnabled(false);
  AddRect(nested, "inside", {0, 0, 1, 1})->GetGameObject()->AddComponent<Image>();

  ASSERT_EQ(Names(), (std::vector<std::string>{"panel"}));
  EXPECT_FLOAT_EQ(items[0].color.a, 0.2f);
  // The fill amount of 1.5 set above is held to 1.
  EXPECT_EQ(items[0].image->FillAmount(), 1.0f);
  ui_testing::ExpectRect(items[0].screenRect, {0, 0, 100, 100});
}

TEST_F(UiDrawListTest, WorldSpaceCanvasesGiveWorldCorners) {
  GameObject* world = GameObject::Create("world");
  world->AddComponent<RectTransform>()->SetSizeDelta({2, 1});
  world->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
  world->GetTransform().SetPosition({10, 0, 5});
  world->AddComponent<Image>();
  CollectDrawList(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].renderMode, Canvas::RenderMode::WorldSpace);
  // The 2 x 1 rectangle is centred on (10, 0, 5), so corner 0 is the bottom left at x 9, y -0.5
  // and corner 2 the top right at x 11, y 0.5.
  EXPECT_EQ(items[0].worldCorners[0], (engine::Vector3{9, -0.5f, 5}));
  EXPECT_EQ(items[0].worldCorners[2], (engine::Vector3{11, 0.5f, 5}));
}

}  // namespace
