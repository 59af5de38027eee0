// The radial progress shown while an interaction runs: its canvas is hidden until a fill
// starts; a fill runs the image's fill amount from 0 to 1 over the given seconds (linear, on
// the per-frame engine), then hides the canvas and calls back. A start while a fill runs is
// ignored (its callback dropped); a stop ends the fill silently.
#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tweening/tween_handle.h"

namespace Game::Scripts::Runtime::UI {

class InteractionProgress : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_canvas", &InteractionProgress::_canvas).Add("_fill", &InteractionProgress::_fill);
  }

  void Setup(engine::ui::Canvas* canvas, engine::ui::Image* fill) {
    _canvas = engine::Ref<engine::ui::Canvas>(canvas);
    _fill = engine::Ref<engine::ui::Image>(fill);
  }
  void SetVisible(bool isVisible);
  void StartProgress(float duratiuon, std::function<void()> onComplete = {});
  void StopProgress();
  [[nodiscard]] bool IsFilling() const { return _isFilling; }

 protected:
  void Start() override { SetVisible(false); }
  // The fill's callbacks point here: a destroyed progress ends its fill first.
  void OnDestroy() override { StopProgress(); }

 private:
  engine::Ref<engine::ui::Canvas> _canvas;
  engine::Ref<engine::ui::Image> _fill;
  bool _isFilling = false;
  corvane::Tweening::Runtime::TweenHandle _fillTween;
  std::function<void()> _onComplete;
};

}  // namespace Game::Scripts::Runtime::UI
