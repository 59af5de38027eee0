// Fades, locks and hides from the pointer a whole user-interface subtree. Groups multiply
// along the parent chain up to one that ignores its parents' groups.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("alpha", &CanvasGroup::_alpha)
        .Add("interactable", &CanvasGroup::_interactable)
        .Add("blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Add("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
  }

  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool v) { _interactable = v; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool v) { _ignoreParentGroups = v; }

  // The combined effect of the enabled groups on object and above it.
  static float AlphaAt(const GameObject* object);
  static bool InteractableAt(const GameObject* object);
  static bool BlocksRaycastsAt(const GameObject* object);

 private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine::ui
