/*
 * Keeps a tab's flag, picture, events and linked menu in step. Clicks enter through the
 * no-argument Open, which goes through the group if there is one, and both _Internal methods do
 * nothing when the state already matches.
 */
#include "components/groups/tab.h"

#include "engine/type_registration.h"

namespace corvane::Components::Runtime {

void Tab::SetSpriteSwap(engine::ui::Image* graphics, std::string activeSprite, std::string inactiveSprite) {
  _activationType = ActivationType::SpriteSwap;
  _graphics = graphics;
  _activeSprite = std::move(activeSprite);
  _inactiveSprite = std::move(inactiveSprite);
}

bool Tab::Open(const Items& otherItems) {
  if (_opened) return false;
  // The others close first so that a menu linked to two tabs ends up open: the old tab closes it,
  // then this one opens it.
  for (auto& other : otherItems)
    if (Tab* t = other.Get(); t && t != this) t->Close_Internal();
  return Open_Internal();
}

bool Tab::Close(const Items&) { return Close_Internal(); }

bool Tab::Open_Internal() {
  if (_opened) return false;
  // Set before the picture and event, as UpdatePicture reads it and a listener calling Open again
  // must be turned away.
  _opened = true;
  UpdatePicture();
  _onOpen.Invoke();
  if (Menu* menu = _menu.Get()) menu->Open();
  return true;
}

bool Tab::Close_Internal() {
  if (!_opened) return false;
  _opened = false;
  UpdatePicture();
  _onClose.Invoke();
  if (Menu* menu = _menu.Get()) menu->Close();
  return true;
}

void Tab::UpdatePicture() {
  if (_activationType != ActivationType::SpriteSwap) return;
  if (engine::ui::Image* image = _graphics.Get()) image->SetSprite(_opened ? _activeSprite : _inactiveSprite);
}

void Tab::OnPointerClick(engine::ui::PointerEventData&) { Open(); }

ENGINE_REGISTER_TYPE(Tab, "Tab");

}  // namespace corvane::Components::Runtime
