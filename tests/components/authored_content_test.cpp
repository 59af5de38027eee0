#include <gtest/gtest.h>

#include "components/groups/menu_group.h"
#include "components/groups/tab_group.h"
#include "engine/game_object.h"
#include "engine/asset_store.h"
#include "engine/template.h"
#include "tests/testing/driver_fixture.h"
#include "engine/fields_json.h"

namespace {
using corvane::Components::Runtime::Menu;
using engine::GameObject;

class AuthoredContentTest : public testing_support::DriverTest {
 protected:
  // A live copy of an authored object tree.
  GameObject* Copy(const char* json) {
    auto* t = engine::AssetStore::Add(std::make_unique<engine::Template>());
    t->SetSource(engine::Json::parse(json), "screen.json");
    return t->Instantiate();
  }
};

// A menu group authored in content: the start menu opens on the first frame and its authored
// onOpen call shows a badge; another main menu closes it when opened (its onOpen closes the
// shop as well, which is then already closed).
TEST_F(AuthoredContentTest, MenusLoadWithTheirAuthoredCalls) {
  const char* json = R"({"name": "screen", "children": [
    {"id": "menus", "name": "menus", "components": [
      {"type": "MenuGroup", "fields": {"openAtStart": {"enabled": true, "value": {"object": "shop", "component": "Menu"}}}}],
     "children": [
      {"id": "shop", "name": "shop", "components": [{"type": "Menu", "fields": {"type": 1,
        "onOpen": [{"target": {"object": "badge"}, "method": "GameObject.SetActive", "argument": true}]}}]},
      {"id": "map", "name": "map", "components": [{"type": "Menu", "fields": {"type": 1,
        "onOpen": [{"target": {"object": "shop", "component": "Menu"}, "method": "Menu.Close"}]}}]}]},
    {"id": "badge", "name": "badge", "active": false}]})";
  GameObject* screen = Copy(json);
  Step();
  GameObject* menus = screen->Child(0);
  auto* shop = menus->FindChild("shop")->GetComponent<Menu>();
  auto* map = menus->FindChild("map")->GetComponent<Menu>();
  GameObject* badge = screen->Child(1);
  EXPECT_TRUE(shop->IsOpen());
  EXPECT_FALSE(map->IsOpen());
  EXPECT_TRUE(badge->ActiveSelf());
  map->Open();
  EXPECT_FALSE(shop->IsOpen());
  EXPECT_TRUE(log.Texts(engine::LogType::Error).empty());
}

TEST_F(AuthoredContentTest, AnAuthoredCallToAMissingTargetIsReported) {
  const char* json = R"({"name": "m", "components": [{"type": "Menu", "fields": {
      "onOpen": [{"target": null, "method": "GameObject.SetActive"}]}}]})";
  auto* menu = Copy(json)->GetComponent<Menu>();
  menu->Close();
  menu->Open();
  EXPECT_EQ(log.Texts(engine::LogType::Error), (std::vector<std::string>{"AuthoredEvent: the target of GameObject.SetActive is missing"}));
}

}  // namespace
