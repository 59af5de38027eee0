/*
 * Ties a menu's open state to its object's active flag, so there is no separate flag to keep in
 * step. The _Internal methods switch this menu and its shared content and raise the events; Open
 * and Close wrap them with the effects on the other menus in the list.
 */
#include "components/groups/menu.h"

#include "core/input/input.h"
#include "engine/type_registration.h"

namespace corvane::Components::Runtime {

void Menu::SharedContentSetActive(bool state) {
  for (auto& content : _sharedContent)
    if (content) content->SetActive(state);
}

bool Menu::Open_Internal() {
  if (IsOpen()) return false;
  GetGameObject()->SetActive(true);
  SharedContentSetActive(true);
  OnOpen();
  _onOpen.Invoke();
  return true;
}

bool Menu::Close_Internal() {
  if (!IsOpen()) return false;
  GetGameObject()->SetActive(false);
  SharedContentSetActive(false);
  OnClose();
  _onClose.Invoke();
  return true;
}

bool Menu::Open(const Items& otherItems) {
  if (IsOpen()) return false;
  // Rivals close before this menu opens because closing hides their shared content. If two main
  // menus list the same header, the first hides it and Open_Internal then shows it again.
  if (_type == MenuType::Main)
    for (auto& other : otherItems)
      if (Menu* m = other.Get(); m && m != this && m->IsOpen() && m->_type == MenuType::Main) m->Close_Internal();
  SetAsLastSibling();
  Open_Internal();
  // Runs after this menu has moved to the end, otherwise it would cover these overlays. They are
  // raised in list order.
  for (auto& other : otherItems)
    if (Menu* m = other.Get(); m && m != this && m->IsOpen() && m->_type == MenuType::Overlay && m->_keepOnTop)
      m->SetAsLastSibling();
  return true;
}

bool Menu::Close(const Items& otherItems) {
  if (!Close_Internal()) return false;
  // Close_Internal hid all of this menu's shared content, so menus still open show theirs again.
  for (auto& other : otherItems)
    if (Menu* m = other.Get(); m && m != this && m->IsOpen()) m->SharedContentSetActive(true);
  return true;
}

void Menu::Update() {
  if (_type == MenuType::Overlay && _closeOnEscape && IsOpen() &&
      Common::Runtime::Input::GetKeyDown(engine::KeyCode::Escape))
    Close();
}

ENGINE_REGISTER_TYPE(Menu, "Menu");

namespace {
const bool registered = [] {
  engine::AuthoredEvent::RegisterMethod<Menu>("Menu.Open", [](Menu& m, const engine::Json&) { m.Open(); });
  engine::AuthoredEvent::RegisterMethod<Menu>("Menu.Close", [](Menu& m, const engine::Json&) { m.Close(); });
  return true;
}();
}  // namespace

}  // namespace corvane::Components::Runtime
