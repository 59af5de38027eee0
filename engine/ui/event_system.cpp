/*
 * Turns the pointer's state into calls on user-interface objects. Once per update the current
 * event system collects the graphics under the pointer from the root canvases' raycasters, takes
 * the topmost, and runs the press, drag and release steps with it. The press step chooses the
 * receivers, which later steps reach through weak references in shared static state until the
 * release clears them. One event data object is reused throughout, so handlers see its fields
 * change from call to call.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/statics.h"
#include "engine/type_registration.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {
struct Pointer {
  Ref<EventSystem> current;
  // Receivers of the pointer in progress; weak, as they may be destroyed while it is held.
  Ref<GameObject> press;
  // Chosen separately from press: a button inside a draggable panel can take the press while the
  // panel takes the drag.
  Ref<GameObject> drag;
};
Pointer& P() { return StaticState<Pointer>(); }
}  // namespace

ENGINE_REGISTER_TYPE(GraphicRaycaster, "GraphicRaycaster");
ENGINE_REGISTER_TYPE(EventSystem, "EventSystem");

// A scene with a raycaster thus gets an event system without having to author one.
void GraphicRaycaster::OnEnable() { EventSystem::Ensure(); }

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  Canvas* canvas = GetComponent<Canvas>();
  // The pointer position is in screen pixels, which match world space only on overlay canvases.
  // Nested canvases are skipped because the walk from the root includes their graphics.
  if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas() ||
      canvas->GetRenderMode() != Canvas::RenderMode::ScreenSpaceOverlay)
    return;
  ForEachGraphic(GetGameObject(), [&](Graphic* g, int depth) {
    // The depth counts the graphics rejected here too, so it stays the position in draw order.
    if (!g->RaycastTarget() || !CanvasGroup::BlocksRaycastsAt(g->GetGameObject())) return;
    RectTransform* rect = g->GetRectTransform();
    if (!rect || !rect->ContainsScreenPoint(eventData.position)) return;
    // Appends only; RaycastAll() clears the list once before asking the raycasters.
    results.push_back({g->GetGameObject(), g, canvas->SortingOrder(), depth, eventData.position});
  });
}

EventSystem* EventSystem::Current() { return P().current.Get(); }

EventSystem* EventSystem::Ensure() {
  if (!P().current) {
    GameObject* go = GameObject::Create("event_system");
    GameObject::DontDestroyOnLoad(go);
    EventSystem* system = go->AddComponent<EventSystem>();
    // Adding the component may already have run OnEnable(), which claims the place itself; this
    // covers the case where it has not.
    if (!P().current) P().current = Ref<EventSystem>(system);
  }
  return P().current.Get();
}

void EventSystem::OnEnable() {
  // The first one enabled keeps the place; a later one stays idle while it is taken.
  if (!P().current) P().current = Ref<EventSystem>(this);
}
void EventSystem::OnDisable() {
  // Disabling an idle system must not unseat the current one.
  if (P().current.Get() == this) P().current.Reset();
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  results.clear();
  Canvas::RootCanvases(_roots);
  for (Canvas* canvas : _roots)
    canvas->GetGameObject()->ForEachComponent<GraphicRaycaster>([&](GraphicRaycaster* r) {
      if (r->IsActiveAndEnabled()) r->Raycast(eventData, results);
    });
  // Topmost first; an insertion sort is stable without the buffer a stable sort allocates.
  auto above = [](const RaycastResult& a, const RaycastResult& b) {
    // Sorting order decides before depth: a hit with order 1 and depth 0 lies above one with order
    // 0 and depth 9.
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  };
  for (std::size_t i = 1; i < results.size(); ++i)
    for (std::size_t j = i; j > 0 && above(results[j], results[j - 1]); --j) std::swap(results[j - 1], results[j]);
}

bool EventSystem::IsPointerOverGameObject() {
  // A separate probe leaves the pointer in progress untouched, though _hits is overwritten.
  PointerEventData probe;
  probe.position = PlatformInput::PointerPosition();
  RaycastAll(probe, _hits);
  return !_hits.empty();
}

void EventSystem::Update() {
  // Only the current system acts, so a second enabled one does not deliver the events twice.
  if (P().current.Get() != this) return;
  Vector2 position = PlatformInput::PointerPosition();
  // Must precede the assignment below, which replaces the previous position.
  _pointer.delta = position - _pointer.position;
  _pointer.position = position;
  RaycastAll(_pointer, _hits);
  // Copied, because a handler that calls IsPointerOverGameObject() refills _hits.
  RaycastResult hit = _hits.empty() ? RaycastResult{} : _hits.front();
  _pointer.pointerCurrentRaycast = hit;

  bool down = PlatformInput::PointerDown();
  bool up = PlatformInput::PointerUp();
  bool held = PlatformInput::PointerHeld();
  // Still held after both events means the release ended the earlier press, so it is handled
  // first. A quick tap, down and up but not held, takes the press-then-release order below.
  if (down && up && held) {  // released, then pressed again
    ProcessRelease(hit);
    ProcessPress(hit);
    ProcessDrag();
    return;
  }
  if (down) ProcessPress(hit);
  ProcessDrag();  // also on the frame of release, so the last movement is not lost
  if (up) ProcessRelease(hit);
}

void EventSystem::ProcessPress(const RaycastResult& hit) {
  _pointer.pressPosition = _pointer.position;
  _pointer.pointerPressRaycast = hit;
  _pointer.eligibleForClick = true;
  _pointer.dragging = false;
  GameObject* press = GetEventHandler<IPointerDownHandler>(hit.gameObject);
  // Lets an object that handles clicks but not presses, such as Button, be the press target; the
  // release step compares against it.
  if (!press) press = GetEventHandler<IPointerClickHandler>(hit.gameObject);
  GameObject* drag = GetEventHandler<IDragHandler>(hit.gameObject);
  P().press = Ref<GameObject>(press);
  P().drag = Ref<GameObject>(drag);
  _pointer.pointerPress = press;
  _pointer.pointerDrag = drag;
  Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(_pointer); });
}

void EventSystem::ProcessDrag() {
  GameObject* drag = P().drag.Get();
  // The raw pointers in the event data are refreshed from the weak references, since a receiver
  // may have been destroyed since the last frame.
  _pointer.pointerPress = P().press.Get();
  _pointer.pointerDrag = drag;
  if (!drag) return;
  if (!_pointer.dragging) {
    Vector2 moved = _pointer.position - _pointer.pressPosition;
    float threshold = static_cast<float>(_pixelDragThreshold);
    // Compared as squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100
    // against 100 and starts the drag.
    if (moved.SqrMagnitude() < threshold * threshold) return;
    _pointer.dragging = true;
    // A drag that has started cancels the click, even if the pointer returns to where it was
    // pressed.
    _pointer.eligibleForClick = false;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_pointer); });
  }
  // A drag held still sends nothing. The receiver is read again because OnBeginDrag may have
  // destroyed it.
  if (_pointer.delta.x != 0 || _pointer.delta.y != 0)
    Execute<IDragHandler>(P().drag.Get(), [&](IDragHandler& h) { h.OnDrag(_pointer); });
}

void EventSystem::ProcessRelease(const RaycastResult& hit) {
  GameObject* press = P().press.Get();
  _pointer.pointerPress = press;
  _pointer.pointerDrag = P().drag.Get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
  // A click needs the handler under the pointer at release to be the object that was pressed, so
  // sliding off a button before letting go cancels it.
  GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit.gameObject);
  if (press && press == clickHandler && _pointer.eligibleForClick)
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(_pointer); });
  if (_pointer.dragging)
    Execute<IEndDragHandler>(P().drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(_pointer); });
  // Cleared last, as the up, click and end-drag handlers above still read these values.
  P().press.Reset();
  P().drag.Reset();
  _pointer.pointerPress = nullptr;
  _pointer.pointerDrag = nullptr;
  _pointer.dragging = false;
  _pointer.eligibleForClick = false;
}

}  // namespace engine::ui
