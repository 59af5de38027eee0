// The game's user interface: the fade screen, world-canvas widgets and the HUD.
//
// FadeScreen covers every level change while enabled: instantly when a level load begins,
// fading out from the frame after the level's objects exist.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "scene_management/world_graph_manager.h"
#include "tweening/authoring/tween_runner.h"
#include "tweening/tween_handle.h"

namespace Game::Scripts::Runtime::UI {

class FadeScreen : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_fadeIn", &FadeScreen::_fadeIn).Add("_fadeOut", &FadeScreen::_fadeOut);
  }

  // Covers the screen: at once with isInst, else with the fade-in tween.
  void Show(bool isInst);
  // Uncovers it: at once with isInst, else with the fade-out tween.
  void Hide(bool isInst);
  const corvane::Tweening::Runtime::TweenHandle& Handle() const { return _handle; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  using Manager = corvane::SceneManagement::Runtime::WorldGraphManager;
  using SceneHandle = corvane::SceneManagement::Runtime::SceneHandle;
  void Play(corvane::Tweening::Runtime::TweenRunner* runner, bool isInst);
  void OnLevelBeforeLoad(Manager*, SceneHandle*) { Show(true); }
  void OnLevelAfterLoad(Manager*, SceneHandle*, engine::Scene);

  engine::Ref<corvane::Tweening::Runtime::TweenRunner> _fadeIn;
  engine::Ref<corvane::Tweening::Runtime::TweenRunner> _fadeOut;
  corvane::Tweening::Runtime::TweenHandle _handle;
  engine::Subscription _beforeLoad;
  engine::Subscription _afterLoad;
};

}  // namespace Game::Scripts::Runtime::UI
