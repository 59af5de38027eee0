// A clickable element: raises onClick when clicked while interactable (its own flag and
// every canvas group above it).
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class Button : public Component, public IPointerClickHandler {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("interactable", &Button::_interactable);
  }

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool v) { _interactable = v; }
  bool IsInteractable() const;

  void OnPointerClick(PointerEventData& eventData) override;

  Event<> onClick;

 private:
  bool _interactable = true;
};

}  // namespace engine::ui
