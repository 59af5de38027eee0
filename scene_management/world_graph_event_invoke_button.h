// A button that triggers one operation of the current world graph manager (reload, next
// level, completion, previous level). It is interactable, and fully opaque, only while the
// operation can run: a manager is current, no level or environment is loading and, for next
// and previous, such a level exists. It needs a button and a canvas group on its object
// (added when missing).
#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/scene.h"
#include "engine/ui/canvas_group.h"

namespace corvane::SceneManagement::Runtime {
class SceneHandle;
class WorldGraphManager;
}  // namespace corvane::SceneManagement::Runtime

namespace Game::Scripts::Runtime {

class WorldGraphEventInvokeButton : public engine::Component {
 public:
  enum class Type { Reload = 0, LoadNext = 1, Complete = 2, LoadPrevious = 3 };

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_type", &WorldGraphEventInvokeButton::_type).Add("_disabledAlpha", &WorldGraphEventInvokeButton::_disabledAlpha);
  }

  // The click listener.
  void Call();
  void RefreshState();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  using Manager = corvane::SceneManagement::Runtime::WorldGraphManager;
  using Handle = corvane::SceneManagement::Runtime::SceneHandle;
  void OnLevelBeforeLoad(Manager*, Handle*) { RefreshState(); }
  void OnLevelAfterLoad(Manager*, Handle*, engine::Scene) { RefreshState(); }

  Type _type = Type::Reload;
  float _disabledAlpha = 0.5f;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Subscription _afterLoad;
  engine::Subscription _beforeLoad;
};

}  // namespace Game::Scripts::Runtime
