// A debug overlay of the level workflow. While enabled it writes one log line per level,
// environment, completion and reload event, and offers a column of controls (buttons for the
// next level, reload and completion, and labels with the loaded scenes and handles). The
// controls are plain data: the front-end draws them in its immediate-mode pass and calls
// Press for a clicked button.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/delegate.h"
#include "engine/enabled_instances.h"
#include "engine/event.h"
#include "engine/scene.h"

namespace corvane::SceneManagement::Runtime {
class SceneHandle;
class WorldGraphManager;
}  // namespace corvane::SceneManagement::Runtime

namespace corvane::SceneManagement::Runtime::Debug {

class WorldGraphManagerGUI : public engine::Component {
 public:
  static constexpr float X = 50, FIRST_Y = 50, STEP_Y = 110, WIDTH = 800, HEIGHT = 100;
  static constexpr int FONT_SIZE = 36;

  struct Control {
    enum class Kind { Button, Label };
    Kind kind = Kind::Label;
    std::string text;
    float x = 0, y = 0, width = 0, height = 0;
    int fontSize = FONT_SIZE;
    engine::Action onClick;  // buttons only
  };

  // The controls of this frame, top to bottom.
  std::vector<Control> Controls() const;
  // Runs the action of the button at index; a failure is logged (as for any engine call).
  void Press(std::size_t index) const;
  // The enabled overlays, in enabling order: what the front-end draws.
  static const std::vector<WorldGraphManagerGUI*>& Enabled();


 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void LevelBeforeLoad(WorldGraphManager* manager, SceneHandle* handle);
  void LevelAfterLoad(WorldGraphManager* manager, SceneHandle* handle, engine::Scene scene);
  void EnvironmentBeforeLoad(WorldGraphManager* manager, SceneHandle* handle);
  void EnvironmentAfterLoad(WorldGraphManager* manager, SceneHandle* handle, engine::Scene scene);
  void BeforeCompletion(WorldGraphManager* manager, SceneHandle* handle, engine::Scene scene);
  void AfterCompletion(WorldGraphManager* manager, SceneHandle* handle, engine::Scene scene);
  void BeforeReload(WorldGraphManager* manager, SceneHandle* handle, engine::Scene scene);

  engine::EnabledInstances<WorldGraphManagerGUI>::Membership _enabled;
  std::array<engine::Subscription, 7> _subscriptions;
};

}  // namespace corvane::SceneManagement::Runtime::Debug
