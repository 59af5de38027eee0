/*
 * Registers the clickable element and passes a click on to its listeners only while the element is
 * interactable.
 */
#include "engine/ui/button.h"

#include "engine/type_registration.h"
#include "engine/ui/canvas_group.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(Button, "Button");

bool Button::IsInteractable() const {
  // The cheap own flag comes first; the walk up the parents runs last.
  return _interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetGameObject());
}

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine::ui
