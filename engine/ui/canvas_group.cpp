/*
 * Combines the canvas groups on an object and its ancestors at the moment of the query. One upward
 * walk serves all three questions: alpha values are multiplied, while the two flags hold only if
 * all visited groups agree.
 */
#include "engine/ui/canvas_group.h"

#include "engine/game_object.h"
#include "engine/type_registration.h"

namespace engine::ui {
namespace {
// Calls visit for each enabled group from object upwards until one ignores its parents.
template <class F>
void Walk(const GameObject* object, F&& visit) {
  for (const GameObject* o = object; o; o = o->Parent()) {
    bool stop = false;
    o->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
      // A disabled group neither contributes nor stops the walk.
      if (!g->Enabled()) return;
      visit(*g);
      stop = stop || g->IgnoreParentGroups();
    });
    // Tested after the whole object is visited, so a group that ignores its parents still combines
    // with others on the same object.
    if (stop) return;
  }
}
}  // namespace

ENGINE_REGISTER_TYPE(CanvasGroup, "CanvasGroup");

float CanvasGroup::AlphaAt(const GameObject* object) {
  float alpha = 1.0f;
  // A group at 0.5 inside another at 0.5 gives 0.25; with no groups the result is 1.
  Walk(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
  return alpha;
}
bool CanvasGroup::InteractableAt(const GameObject* object) {
  bool v = true;
  Walk(object, [&](const CanvasGroup& g) { v = v && g.Interactable(); });
  return v;
}
bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
  bool v = true;
  Walk(object, [&](const CanvasGroup& g) { v = v && g.BlocksRaycasts(); });
  return v;
}

}  // namespace engine::ui
