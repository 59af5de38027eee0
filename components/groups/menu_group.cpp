/*
 * Closes first and opens second, since the reverse order would shut a start menu that is among the
 * items.
 */
#include "components/groups/menu_group.h"

#include "engine/type_registration.h"

namespace corvane::Components::Runtime {

void MenuGroup::Start() {
  if (_closeAllAtStart) CloseAllItems();
  if (_openAtStart)
    if (Menu* menu = _openAtStart.value.Get()) menu->Open();
}

ENGINE_REGISTER_TYPE(MenuGroup, "MenuGroup");

}  // namespace corvane::Components::Runtime
