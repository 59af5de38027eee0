// The on-screen stick: a pointer position relative to the stick's base circle becomes an input
// vector of length at most 1, with a dead zone, an optional restriction to one axis and an
// optional snap of each axis to -1, 0 or 1. The variants decide where the base is shown: where
// it was authored (FixedJoystick), at the touch (FloatingJoystick), at the touch and following
// a finger that drags past the rim (DynamicJoystick), or any of these, switched at run time
// (VariableJoystick). The stick hears the UI event system's pointer events, or in manual-update
// mode polls the pointer itself every frame.
//
// Decisions:
// - The base placed at a touch lands with its centre under the pointer (ScreenPointToAnchored-
//   Position gives the anchored position that does so in this engine's rectangles).
// - Arrow keys steer too while no pointer drives the stick (the desktop window has no touch):
//   the input is the unit vector of (right - left, up - down), with the stick's axis options
//   and dead zone applied like a drag.
// - This engine's canvases have no camera-space mode: screen points are the overlay's pixels,
//   so HandleInput's camera is always null.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/fields.h"
#include "engine/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Camera;
}

namespace Game::Scripts::Runtime::Characters {

enum class AxisOptions : std::int32_t { Both = 0, Horizontal = 1, Vertical = 2 };
enum class JoystickType : std::int32_t { Fixed = 0, Floating = 1, Dynamic = 2 };

class Joystick : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IDragHandler,
                 public engine::ui::IPointerUpHandler {
 public:
  // After the event system, before the components that read the stick.
  static constexpr int EXECUTION_ORDER = -500;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("isManualUpdate", &Joystick::isManualUpdate)
        .Add("graphicRaycaster", &Joystick::graphicRaycaster)
        .Add("handleRange", &Joystick::handleRange)
        .Add("deadZone", &Joystick::deadZone)
        .Add("axisOptions", &Joystick::axisOptions)
        .Add("snapX", &Joystick::snapX)
        .Add("snapY", &Joystick::snapY)
        .Add("background", &Joystick::background)
        .Add("handle", &Joystick::handle);
  }

  float Horizontal() const;
  float Vertical() const;
  engine::Vector2 Direction() const { return {Horizontal(), Vertical()}; }
  float HandleRange() const { return handleRange; }
  void SetHandleRange(float value) { handleRange = std::abs(value); }
  float DeadZone() const { return deadZone; }
  void SetDeadZone(float value) { deadZone = std::abs(value); }
  Game::Scripts::Runtime::Characters::AxisOptions GetAxisOptions() const { return axisOptions; }
  void SetAxisOptions(Game::Scripts::Runtime::Characters::AxisOptions value) { axisOptions = value; }
  bool SnapX() const { return snapX; }
  void SetSnapX(bool value) { snapX = value; }
  bool SnapY() const { return snapY; }
  void SetSnapY(bool value) { snapY = value; }
  bool IsManualUpdate() const { return isManualUpdate; }
  void SetManualUpdate(bool value) { isManualUpdate = value; }
  engine::ui::RectTransform* Background() const { return background.Get(); }
  engine::ui::RectTransform* Handle() const { return handle.Get(); }
  // Authoring from code.
  void Setup(engine::ui::RectTransform* backgroundRect, engine::ui::RectTransform* handleRect,
             engine::ui::GraphicRaycaster* raycaster = nullptr);

  // The anchored position that puts the base's centre at screenPosition; (0, 0) when the
  // point cannot be converted. Runs Init() first.
  engine::Vector2 ScreenPointToAnchoredPosition(engine::Vector2 screenPosition);

  // From the UI event system; forwarded to the manual handlers unless in manual-update mode.
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;

 protected:
  // The base initialisation runs once; variants add their own, which runs on every call.
  virtual void Init();
  virtual void OnManualPointerDown(engine::ui::PointerEventData* eventData);
  virtual void OnManualDrag(engine::ui::PointerEventData* eventData);
  virtual void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius, engine::Camera* cam);
  // eventData may be null (a release without an event, or the stick being disabled).
  virtual void OnManualPointerUp(engine::ui::PointerEventData* eventData);

  void Awake() override { Init(); }
  int ExecutionOrder() const override { return EXECUTION_ORDER; }
  void Update() override;
  void OnDisable() override { OnManualPointerUp(nullptr); }

  engine::Vector2 BackgroundRadius() const;
  void SetBackgroundShown(bool shown);

  bool isManualUpdate = false;
  engine::Ref<engine::ui::GraphicRaycaster> graphicRaycaster;
  float handleRange = 1;
  float deadZone = 0;
  Game::Scripts::Runtime::Characters::AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;
  engine::Ref<engine::ui::RectTransform> background;
  engine::Ref<engine::ui::RectTransform> handle;
  engine::Ref<engine::ui::RectTransform> baseRect;
  engine::Ref<engine::ui::Canvas> canvas;
  engine::Vector2 input;
  bool isInited = false;

 private:
  float SnapFloat(float value, Game::Scripts::Runtime::Characters::AxisOptions snapAxis) const;
  void DriveByPointer(engine::Vector2 position);
  void ManualUpdate();
  void KeyboardUpdate();

  bool _pointerDriven = false;
  bool _keyDriven = false;
  engine::ui::PointerEventData _manualEvent;
  engine::Vector2 _lastPointer;
  std::vector<engine::ui::RaycastResult> _hits;  // reused every frame
};

}  // namespace Game::Scripts::Runtime::Characters
