// A debug tool placed in scenes: logs the loaded scenes and the build list from an on-screen
// menu. Only the first live observer draws its menu; the front-end draws Controls().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/delegate.h"

namespace corvane::PeltaIntegration {

class ScenesObserver : public engine::Component {
 public:
  static constexpr float X = 20, FIRST_Y = 20, WIDTH = 400, HEIGHT = 100, GAP = 20;

  struct SceneData {
    std::int32_t BuildIndex = -1;
    std::string Path;
    bool Loaded = false;
    std::string Name;
  };

  struct Control {
    std::string text;
    float x = 0, y = 0, width = 0, height = 0;
    int fontSize = 42;
    bool enabled = true;
    engine::Action onClick;
  };

  // The menu of this frame, top to bottom; empty for every observer but the first.
  std::vector<Control> Controls();
  static const std::vector<ScenesObserver*>& Observers();

  std::string Header() const;
  static std::string ActiveScenesReport();
  static std::string BuildScenesReport();
  static std::string ObserversReport();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static std::string SceneList(const std::vector<SceneData>& scenes);
};

}  // namespace corvane::PeltaIntegration
