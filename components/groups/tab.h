// A tab: opened by a pointer click. Opening a tab closes every other tab of its group and
// opens the tab's menu; with sprite swap its image shows the active or inactive picture.
// Tabs start opened, so a group that closes all at start puts each into its closed look.
#pragma once

#include <string>

#include "components/groups/group_item_base.h"
#include "components/groups/menu.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"

namespace corvane::Components::Runtime {

class Tab : public GroupItemBase<Tab>, public engine::ui::IPointerClickHandler {
 public:
  enum class ActivationType { None = 0, SpriteSwap = 1 };

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    GroupItemBase<Tab>::DeclareFields(f);
    f.Add("menu", &Tab::_menu)
        .Add("activationType", &Tab::_activationType)
        .Add("graphics", &Tab::_graphics)
        .Add("activeSprite", &Tab::_activeSprite)
        .Add("inactiveSprite", &Tab::_inactiveSprite);
  }

  using GroupItemBase<Tab>::Open;
  using GroupItemBase<Tab>::Close;

  bool Opened() const { return _opened; }
  void SetMenu(Menu* menu) { _menu = menu; }
  void SetSpriteSwap(engine::ui::Image* graphics, std::string activeSprite, std::string inactiveSprite);

  bool Open(const Items& otherItems) override;
  bool Close(const Items& otherItems) override;
  bool Open_Internal() override;
  bool Close_Internal() override;

  void OnPointerClick(engine::ui::PointerEventData& eventData) override;

 private:
  void UpdatePicture();

  engine::Ref<Menu> _menu;
  ActivationType _activationType = ActivationType::None;
  engine::Ref<engine::ui::Image> _graphics;
  std::string _activeSprite;
  std::string _inactiveSprite;
  bool _opened = true;
};

}  // namespace corvane::Components::Runtime
