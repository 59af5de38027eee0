// Canvas switches: CanvasDisabler keeps its object's canvas enabled exactly while it is
// enabled; FPS_counter shows the frame rate, as real frames per real second over each
// measurement of _frequency game seconds, rounded half to even.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Game::Scripts::Runtime::UI {

class CanvasDisabler : public engine::Component {
 public:

 protected:
  void Awake() override { _canvas = engine::Ref<engine::ui::Canvas>(GetComponent<engine::ui::Canvas>()); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::ui::Canvas> _canvas;
};

class FPS_counter : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_canvas", &FPS_counter::_canvas).Add("_frequency", &FPS_counter::_frequency).Add("_fpsText", &FPS_counter::_fpsText);
  }
  static FPS_counter* Instance();
  void Setup(engine::ui::Canvas* canvas, float frequency, engine::ui::Text* fpsText) {
    _canvas = engine::Ref<engine::ui::Canvas>(canvas);
    _frequency = frequency;
    _fpsText = engine::Ref<engine::ui::Text>(fpsText);
  }

  void SetActive(bool isActive);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Measure();

  engine::Ref<engine::ui::Canvas> _canvas;
  float _frequency = 0.5f;
  engine::Ref<engine::ui::Text> _fpsText;
  engine::RoutineHandle _fpsRoutine;
};

}  // namespace Game::Scripts::Runtime::UI
