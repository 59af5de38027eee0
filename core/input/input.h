// The framework's pointer facade for touch and mouse. Once per frame its sampler (the
// component Input::Engine on the persistent object "input", created on first use) reads the
// primary pointer and keeps positions and deltas in pixels and in viewport units (fractions of
// the screen size); the swipe queries compare the viewport delta with a threshold. Key queries
// pass through to the platform.
//
// Decision: the sampler runs after the default per-frame calls (Engine::EXECUTION_ORDER), so
// during a frame's ordinary per-frame calls the fields hold the previous frame's sample: a
// press is "pressed last frame" from the frame after it went down, and the first frame of a
// press never counts as a swipe. Code that wants this frame's sample reads after the per-frame
// calls.
#pragma once

#include "engine/component.h"
#include "engine/input.h"
#include "engine/math.h"

namespace corvane::Common::Runtime {

class Input {
 public:
  static constexpr float SWIPE_THRESHOLD = 0.01f;

  class Engine : public engine::Component {
   public:
    static constexpr int EXECUTION_ORDER = 1000;
    int ExecutionOrder() const override { return EXECUTION_ORDER; }

   protected:
    void Update() override;
  };

  // The sampled state, in viewport units unless the name says screen (pixels).
  static engine::Vector2 lastPointerSwipedPosition();
  static engine::Vector2 lastPointerSwipedScreenPosition();
  static float swipeThreshold();
  static void SetSwipeThreshold(float threshold);
  static engine::Vector2 lastPointerPosition();
  static engine::Vector2 lastPointerScreenPosition();
  static engine::Vector2 pointerDelta();
  static engine::Vector2 pointerScreenDelta();
  static engine::Vector2 pointerSwipeDelta();
  static engine::Vector2 pointerSwipeScreenDelta();
  static bool pointerPressedLastFrame();
  // lastPointerPosition mapped to -1..1 per axis, the screen centre at (0, 0).
  static engine::Vector2 pointerOffsetFromCenter();
  static engine::Vector2 pointerPosition();
  // Read from the platform on demand.
  static engine::Vector2 pointerScreenPosition();

  static engine::Vector2 ScreenPointToViewport(engine::Vector2 screenPoint);
  static engine::Vector2 ViewportPointToScreen(engine::Vector2 viewportPoint);

  static bool PointerPressed();   // went down this frame
  static bool PointerPressing();  // held
  static bool PointerUp();        // released this frame

  // Held since the last sample and the delta along axis (x and y only) is longer than
  // threshold clamped to 0..1.
  static bool Swipe(const engine::Vector3& axis, float threshold);
  static bool HorizontalSwipe(float threshold);
  static bool VerticalSwipe(float threshold);
  static bool UpSwipe(float threshold);
  static bool BottomSwipe(float threshold);
  static bool LeftSwipe(float threshold);
  static bool RightSwipe(float threshold);
  static bool HorizontalSwipe() { return HorizontalSwipe(swipeThreshold()); }
  static bool VerticalSwipe() { return VerticalSwipe(swipeThreshold()); }
  static bool UpSwipe() { return UpSwipe(swipeThreshold()); }
  static bool BottomSwipe() { return BottomSwipe(swipeThreshold()); }
  static bool LeftSwipe() { return LeftSwipe(swipeThreshold()); }
  static bool RightSwipe() { return RightSwipe(swipeThreshold()); }

  static bool GetKeyDown(engine::KeyCode key);
  static bool GetKey(engine::KeyCode key);
  static bool GetKeyUp(engine::KeyCode key);

  // The sampler, created with its persistent object on first use.
  static Engine* SharedEngine();
};

}  // namespace corvane::Common::Runtime
