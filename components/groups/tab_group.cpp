/*
 * Closes the tabs first because they begin as opened, and Open on an opened tab does nothing.
 */
#include "components/groups/tab_group.h"

#include "engine/type_registration.h"

namespace corvane::Components::Runtime {

void TabGroup::Start() {
  CloseAllItems();
  if (Tab* tab = _openAtStart.Get()) tab->Open();
}

ENGINE_REGISTER_TYPE(TabGroup, "TabGroup");

}  // namespace corvane::Components::Runtime
