// A menu: open exactly while its object is active. Opening a main menu closes the other open
// main menus of its group; overlay menus stay open, and those marked keep-on-top are moved
// above the newly opened menu. Shared content objects show while any menu that lists them is
// open. An open overlay menu with close-on-escape closes on the escape key or back button.
#pragma once

#include <vector>

#include "components/groups/group_item_base.h"
#include "engine/game_object.h"

namespace corvane::Components::Runtime {

class Menu : public GroupItemBase<Menu> {
 public:
  enum class MenuType { Overlay = 0, Main = 1 };

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    GroupItemBase<Menu>::DeclareFields(f);
    f.Add("type", &Menu::_type)
        .Add("keepOnTop", &Menu::_keepOnTop)
        .Add("closeOnEscape", &Menu::_closeOnEscape)
        .Add("sharedContent", &Menu::_sharedContent);
  }

  using GroupItemBase<Menu>::Open;
  using GroupItemBase<Menu>::Close;

  bool IsOpen() const { return GetGameObject()->ActiveSelf(); }
  MenuType Type() const { return _type; }
  void SetType(MenuType type) { _type = type; }
  bool KeepOnTop() const { return _keepOnTop; }
  void SetKeepOnTop(bool v) { _keepOnTop = v; }
  bool CloseOnEscape() const { return _closeOnEscape; }
  void SetCloseOnEscape(bool v) { _closeOnEscape = v; }
  void SetSharedContent(std::vector<engine::Ref<engine::GameObject>> content) { _sharedContent = std::move(content); }

  void SharedContentSetActive(bool state);

  bool Open(const Items& otherItems) override;
  bool Close(const Items& otherItems) override;
  bool Open_Internal() override;
  bool Close_Internal() override;

 protected:
  virtual void OnOpen() {}
  virtual void OnClose() {}
  void Update() override;

 private:
  MenuType _type = MenuType::Overlay;
  bool _keepOnTop = false;
  bool _closeOnEscape = true;
  std::vector<engine::Ref<engine::GameObject>> _sharedContent;
};

}  // namespace corvane::Components::Runtime
