// Routes the primary pointer to the user interface. Each frame, early (before the default
// per-frame calls), it ray-casts the screen overlay canvases that carry a GraphicRaycaster,
// takes the topmost element under the pointer and sends, in this order: pointer down (on the
// frame of the press), begin drag once the pointer has moved pixelDragThreshold pixels from
// the press, drag on every frame the pointer moves while dragging (the frame of the release
// included), pointer up, click (when
// released over the object that received the press) and end drag. A press and a release in
// the same frame give down, up and click.
//
// The one event system lives on the persistent object "event_system", created by the first
// enabled GraphicRaycaster. World-space canvases are drawn but not hit: the engine has no
// camera projection for them here.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

// Makes the graphics of the canvas on its object hittable by the pointer.
class GraphicRaycaster : public Component {
 public:
  // Appends the hittable graphics of this canvas under eventData.position.
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);

 protected:
  void OnEnable() override;
};

class EventSystem : public Component {
 public:
  static constexpr int EXECUTION_ORDER = -1000;

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("pixelDragThreshold", &EventSystem::_pixelDragThreshold);
  }
  int ExecutionOrder() const override { return EXECUTION_ORDER; }

  static EventSystem* Current();
  // Current(), creating the persistent "event_system" object when there is none.
  static EventSystem* Ensure();

  // Every hit under position, topmost first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  // Whether the pointer is over a hittable element.
  bool IsPointerOverGameObject();
  int PixelDragThreshold() const { return _pixelDragThreshold; }
  void SetPixelDragThreshold(int pixels) { _pixelDragThreshold = pixels; }

  // The first object from object up its parents with a live component implementing H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* object);
  // Sends an event to the live H components of object; false when it has none.
  template <class H, class F>
  static bool Execute(GameObject* object, F&& call);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ProcessPress(const RaycastResult& hit);
  void ProcessDrag();
  void ProcessRelease(const RaycastResult& hit);

  int _pixelDragThreshold = 10;
  PointerEventData _pointer;
  std::vector<RaycastResult> _hits;  // reused every frame
  std::vector<Canvas*> _roots;       // reused every frame
};

}  // namespace engine::ui

#include "engine/game_object.h"

namespace engine::ui {

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* object) {
  for (GameObject* o = object; o; o = o->Parent()) {
    if (o->IsDestroyed()) return nullptr;
    bool handles = false;
    o->ForEachComponent<H>([&handles](H* h) {
      if (auto* c = dynamic_cast<Component*>(h); c && c->IsActiveAndEnabled()) handles = true;
    });
    if (handles) return o;
  }
  return nullptr;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* object, F&& call) {
  if (!object || object->IsDestroyed()) return false;
  bool any = false;
  for (H* h : object->GetComponents<H>()) {
    auto* c = dynamic_cast<Component*>(h);
    if (!c || !c->IsActiveAndEnabled()) continue;
    any = true;
    call(*h);
  }
  return any;
}

}  // namespace engine::ui
