// A group of menus: on its first frame it closes every menu (unless told not to) and opens
// the start menu when one is set.
#pragma once

#include "components/groups/group_base.h"
#include "components/groups/menu.h"
#include "core/common/optional.h"

namespace corvane::Components::Runtime {

class MenuGroup : public GroupBase<Menu> {
 public:
  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    GroupBase<Menu>::DeclareFields(f);
    f.Add("closeAllAtStart", &MenuGroup::_closeAllAtStart).Add("openAtStart", &MenuGroup::_openAtStart);
  }

  void SetCloseAllAtStart(bool v) { _closeAllAtStart = v; }
  void SetOpenAtStart(Menu* menu) { _openAtStart = Common::Runtime::Optional<engine::Ref<Menu>>(engine::Ref<Menu>(menu)); }

 protected:
  void Start() override;

 private:
  bool _closeAllAtStart = true;
  Common::Runtime::Optional<engine::Ref<Menu>> _openAtStart;
};

}  // namespace corvane::Components::Runtime
