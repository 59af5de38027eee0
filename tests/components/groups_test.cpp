/*
 * Drives menus and tabs that sit as siblings under a group, and checks which are open, in what
 * order they are stacked and which open and close events they raise. The menu fixture creates the
 * menus first, adds their group after them and runs one frame, in which the group closes what
 * started open. The tab fixture builds three clickable tabs, each tied to a sprite image and a
 * menu, and feeds them pointer input. In both, listeners write to a shared list of strings, so a
 * test can compare the exact order of events as well as the end state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/groups/menu_group.h"
#include "components/groups/tab_group.h"
#include "engine/input.h"
#include "tests/engine/ui_fixture.h"

namespace {
using corvane::Components::Runtime::Menu;
using corvane::Components::Runtime::MenuGroup;
using corvane::Components::Runtime::Tab;
using corvane::Components::Runtime::TabGroup;
using engine::GameObject;

// Sibling order is drawing order, so the last name returned belongs to the object shown on top.
std::vector<std::string> ChildNames(const GameObject* parent) {
  std::vector<std::string> names;
  for (auto& c : parent->Children()) names.push_back(c->Name());
  return names;
}

class MenusTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    menus = GameObject::Create("menus");
  }
  Menu* AddMenu(const char* name, Menu::MenuType type, bool keepOnTop = false) {
    auto* go = GameObject::Create(name, menus);
    auto* m = go->AddComponent<Menu>();
    m->SetType(type);
    m->SetKeepOnTop(keepOnTop);
    // The lambda keeps the bare pointer, not a copy of the text, so the name must outlive the
    // menu's events. The callers pass string literals, which do.
    m->OnOpenEvent().AddListener([this, name] { events.push_back(std::string(name) + " open"); });
    m->OnCloseEvent().AddListener([this, name] { events.push_back(std::string(name) + " close"); });
    return m;
  }
  // Adds the group once its menus exist, and runs its first frame (everything closed).
  void StartGroup() {
    group = menus->AddComponent<MenuGroup>();
    Step();
    // Objects start active, so the first frame logs a close for each menu. Clearing the list lets
    // a test compare just the events it causes itself.
    events.clear();
  }

  GameObject* menus = nullptr;
  MenuGroup* group = nullptr;
  std::vector<std::string> events;
};

TEST_F(MenusTest, OpeningAMainMenuClosesTheOtherMainAndKeepsTheOverlayOnTop) {
  Menu* a = AddMenu("a", Menu::MenuType::Main);
  Menu* overlay = AddMenu("overlay", Menu::MenuType::Overlay, true);
  Menu* b = AddMenu("b", Menu::MenuType::Main);
  StartGroup();
  EXPECT_FALSE(a->IsOpen() || b->IsOpen() || overlay->IsOpen());

  a->Open();
  overlay->Open();
  b->Open();
  EXPECT_FALSE(a->IsOpen());
  EXPECT_TRUE(b->IsOpen());
  EXPECT_TRUE(overlay->IsOpen());
  // The old main menu closes before the new one reports that it is open, so "a close" precedes "b
  // open". The overlay stays open and logs nothing more.
  EXPECT_EQ(events, (std::vector<std::string>{"a open", "overlay open", "a close", "b open"}));
  // b was opened last, yet the overlay still ends up behind it in the list, and so on top, because
  // it was added with keepOnTop set.
  EXPECT_EQ(ChildNames(menus), (std::vector<std::string>{"a", "b", "overlay"}));
}

TEST_F(MenusTest, OverlayMenusDoNotCloseOthers) {
  Menu* a = AddMenu("a", Menu::MenuType::Main);
  Menu* o1 = AddMenu("o1", Menu::MenuType::Overlay);
  Menu* o2 = AddMenu("o2", Menu::MenuType::Overlay);
  StartGroup();
  a->Open();
  o1->Open();
  o2->Open();
  EXPECT_TRUE(a->IsOpen() && o1->IsOpen() && o2->IsOpen());
  // The last opened is drawn on top.
  EXPECT_EQ(ChildNames(menus), (std::vector<std::string>{"a", "o1", "o2"}));
  o1->Open();
  EXPECT_EQ(ChildNames(menus), (std::vector<std::string>{"a", "o1", "o2"})) << "an open menu is not reordered";
}

TEST_F(MenusTest, OpeningAnOpenMenuChangesNothing) {
  Menu* a = AddMenu("a", Menu::MenuType::Main);
  StartGroup();
  a->Open();
  events.clear();
  a->Open();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(group->OpenedItems().size(), 1u);
  // The second Close finds the menu already closed, so the log gets one "a close" and not two.
  a->Close();
  a->Close();
  EXPECT_EQ(events, (std::vector<std::string>{"a close"}));
  EXPECT_TRUE(group->OpenedItems().empty());
}

TEST_F(MenusTest, SharedContentStaysWhileAnyOfItsMenusIsOpen) {
  GameObject* shared = GameObject::Create("shared");
  Menu* a = AddMenu("a", Menu::MenuType::Overlay);
  Menu* b = AddMenu("b", Menu::MenuType::Overlay);
  a->SetSharedContent({shared});
  b->SetSharedContent({shared});
  StartGroup();
  // The first frame closed both menus, so neither holds the shared object active.
  EXPECT_FALSE(shared->ActiveSelf());
  a->Open();
  b->Open();
  // b is still open and lists the same object, so closing a must not hide it. It goes inactive
  // when b, its last open menu, closes.
  a->Close();
  EXPECT_TRUE(shared->ActiveSelf());
  b->Close();
  EXPECT_FALSE(shared->ActiveSelf());
}

TEST_F(MenusTest, StartClosesAllAndOpensTheStartMenu) {
  Menu* a = AddMenu("a", Menu::MenuType::Main);
  Menu* b = AddMenu("b", Menu::MenuType::Main);
  // StartGroup is not used here: the start menu has to be set before the group's first frame, and
  // the events of that frame must stay in the log.
  group = menus->AddComponent<MenuGroup>();
  group->SetOpenAtStart(b);
  EXPECT_TRUE(a->IsOpen() && b->IsOpen()) << "objects start active";
  Step();
  EXPECT_FALSE(a->IsOpen());
  EXPECT_TRUE(b->IsOpen());
  // The start menu is closed with the rest and then opened, so its listeners see both events.
  EXPECT_EQ(events, (std::vector<std::string>{"a close", "b close", "b open"}));
}

TEST_F(MenusTest, EscapeClosesOverlayMenusThatAllowIt) {
  Menu* main = AddMenu("main", Menu::MenuType::Main);
  Menu* dialog = AddMenu("dialog", Menu::MenuType::Overlay);
  Menu* sticky = AddMenu("sticky", Menu::MenuType::Overlay);
  sticky->SetCloseOnEscape(false);
  StartGroup();
  main->Open();
  dialog->Open();
  sticky->Open();
  // The key is held for one whole frame so that the group can see the press. main and dialog both
  // keep the default escape setting, so it is the menu type that tells them apart, while sticky
  // opts out by its flag.
  engine::PlatformInput::PressKey(engine::KeyCode::Escape);
  Step();
  engine::PlatformInput::ReleaseKey(engine::KeyCode::Escape);
  Step();
  EXPECT_TRUE(main->IsOpen());
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_TRUE(sticky->IsOpen());
  EXPECT_EQ(group->OpenedItems().size(), 2u);
}

TEST_F(MenusTest, WithoutAGroupAMenuOpensOnItsOwn) {
  GameObject* lone = GameObject::Create("lone");
  auto* m = lone->AddComponent<Menu>();
  // A new menu counts as open because its object is active, so it is closed first to make the
  // later Open a real change. No frame is run: both calls act at once.
  m->Close();
  EXPECT_FALSE(m->IsOpen());
  m->Open();
  EXPECT_TRUE(m->IsOpen());
}

class TabsTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* bar = GameObject::Create("tabs", root);
    bar->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({800, 600});
    // The pages' parent gets no MenuGroup, so it is the tabs that must open and close the menus.
    pages = GameObject::Create("pages");
    for (int i = 0; i < 3; ++i) {
      std::string name = "tab" + std::to_string(i);
      // Tabs are 100 wide and 50 high, side by side from x = 0. Tab 2 covers x 200 to 300, which
      // is why a click at (250, 25) hits it.
      engine::ui::RectTransform* rect = AddRect(bar, name.c_str(), {i * 100.0f, 0, 100, 50});
      auto* image = rect->GetGameObject()->AddComponent<engine::ui::Image>();
      Tab* tab = rect->GetGameObject()->AddComponent<Tab>();
      tab->SetSpriteSwap(image, "on", "off");
      auto* menuObject = GameObject::Create("page" + std::to_string(i), pages);
      menus.push_back(menuObject->AddComponent<Menu>());
      tab->SetMenu(menus.back());
      // Here the name is a std::string local to the loop, captured by value, so each listener owns
      // its copy.
      tab->OnCloseEvent().AddListener([this, name] { events.push_back(name + " close"); });
      tab->OnOpenEvent().AddListener([this, name] { events.push_back(name + " open"); });
      tabs.push_back(tab);
      images.push_back(image);
    }
    group = bar->AddComponent<TabGroup>();
    // The start tab must be set before the Step below, since the group reads it in its first
    // frame.
    group->SetOpenAtStart(tabs[1]);
    Step();
  }
  void Click(float x, float y) {
    engine::PlatformInput::SetPointerPosition({x, y});
    engine::PlatformInput::PressPointer();
    // Press and release both happen before the frame runs, so a click has to register even when it
    // starts and ends within one frame.
    engine::PlatformInput::ReleasePointer();
    Step();
  }

  GameObject* pages = nullptr;
  TabGroup* group = nullptr;
  std::vector<Tab*> tabs;
  std::vector<Menu*> menus;
  std::vector<engine::ui::Image*> images;
  std::vector<std::string> events;
};

TEST_F(TabsTest, FirstFrameOpensOnlyTheStartTab) {
  // The start tab gets a close as well before its open, the same order as with menus.
  EXPECT_EQ(events, (std::vector<std::string>{"tab0 close", "tab1 close", "tab2 close", "tab1 open"}));
  std::vector<bool> opened, menuOpen;
  std::vector<std::string> sprites;
  for (int i = 0; i < 3; ++i) {
    opened.push_back(tabs[i]->Opened());
    menuOpen.push_back(menus[i]->IsOpen());
    sprites.push_back(images[i]->Sprite());
  }
  EXPECT_EQ(opened, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(menuOpen, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(sprites, (std::vector<std::string>{"off", "on", "off"}));
}

TEST_F(TabsTest, ClickingATabClosesTheOthers) {
  events.clear();
  Click(250, 25);
  EXPECT_TRUE(tabs[2]->Opened());
  EXPECT_FALSE(tabs[1]->Opened());
  EXPECT_TRUE(menus[2]->IsOpen());
  EXPECT_FALSE(menus[1]->IsOpen());
  EXPECT_EQ(images[2]->Sprite(), "on");
  EXPECT_EQ(images[1]->Sprite(), "off");
  EXPECT_EQ(events, (std::vector<std::string>{"tab1 close", "tab2 open"}));
  events.clear();
  Click(250, 25);
  EXPECT_TRUE(events.empty()) << "clicking the open tab changes nothing";
}

}  // namespace
