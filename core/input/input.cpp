/*
 * Samples the pointer once per frame into shared static state and answers queries from it. Public
 * queries that need the sampler go through S(), which creates it if needed, while Update() writes
 * the state directly. Positions, deltas and swipes come from the last sample; press, release and
 * key queries ask the platform at the moment of the call. A swipe query combines both: the stored
 * delta and the live held state.
 */
#include "core/input/input.h"

#include "engine/game_object.h"
#include "engine/statics.h"
#include "engine/type_registration.h"

namespace corvane::Common::Runtime {
namespace {
using engine::PlatformInput;
using engine::Vector2;

struct State {
  Vector2 lastPointerSwipedPosition;
  Vector2 lastPointerSwipedScreenPosition;
  float swipeThreshold = Input::SWIPE_THRESHOLD;
  Vector2 lastPointerPosition;
  Vector2 lastPointerScreenPosition;
  Vector2 pointerDelta;
  Vector2 pointerScreenDelta;
  Vector2 pointerSwipeDelta;
  Vector2 pointerSwipeScreenDelta;
  bool pointerPressedLastFrame = false;
  Vector2 pointerOffsetFromCenter;
  Vector2 pointerPosition;
};

struct Shared {
  State state;
  engine::Ref<Input::Engine> engine;
};
// Gives the state without creating the sampler, which is what SharedEngine() and Update() need;
// other readers use S().
State& RawState() { return engine::StaticState<Shared>().state; }
engine::Ref<Input::Engine>& SharedRef() { return engine::StaticState<Shared>().engine; }

// First use: the sampler exists and the threshold is set.
State& S() {
  Input::SharedEngine();
  return RawState();
}

Vector2 ScreenSize() {
  return {static_cast<float>(PlatformInput::ScreenWidth()), static_cast<float>(PlatformInput::ScreenHeight())};
}
}  // namespace

ENGINE_REGISTER_TYPE(Input::Engine, "Input.Engine");

Input::Engine* Input::SharedEngine() {
  if (!SharedRef()) {
    engine::GameObject* obj = engine::GameObject::Create("input");
    engine::GameObject::DontDestroyOnLoad(obj);
    SharedRef() = engine::Ref<Engine>(obj->AddComponent<Engine>());
    // Runs each time a sampler is created, so a threshold set earlier through SetSwipeThreshold
    // does not outlast the sampler it was set under.
    RawState().swipeThreshold = SWIPE_THRESHOLD;
  }
  return SharedRef().Get();
}

void Input::Engine::Update() {
  State& s = RawState();
  // Read once, so the pixel and viewport values of one sample describe the same point.
  Vector2 p = PlatformInput::PointerPosition();
  s.pointerPosition = ScreenPointToViewport(p);
  // Both deltas must be taken before the last positions are overwritten further down, or they
  // would be zero.
  s.pointerDelta = s.pointerPosition - s.lastPointerPosition;
  s.pointerScreenDelta = p - s.lastPointerScreenPosition;
  // A press only sets the starting point for the swipe deltas. While held, each sample stores the
  // movement since the previous one and moves that point along, so the swipe delta is a per-sample
  // step and not the distance from where the press began. Release clears it.
  if (PlatformInput::PointerDown()) {
    s.lastPointerSwipedPosition = s.pointerPosition;
    s.lastPointerSwipedScreenPosition = p;
  } else if (PlatformInput::PointerHeld()) {
    s.pointerSwipeDelta = s.pointerPosition - s.lastPointerSwipedPosition;
    s.lastPointerSwipedPosition = s.pointerPosition;
    s.pointerSwipeScreenDelta = p - s.lastPointerSwipedScreenPosition;
    s.lastPointerSwipedScreenPosition = p;
  } else if (PlatformInput::PointerUp()) {
    s.pointerSwipeDelta = {};
    s.pointerSwipeScreenDelta = {};
  }
  // From here until the next sample, the last position equals the current one; movement has to be
  // read from the deltas.
  s.lastPointerPosition = s.pointerPosition;
  s.lastPointerScreenPosition = p;
  // Doubling and subtracting one maps 0..1 to -1..1: a viewport x of 0.75 becomes 0.5, and 0.5
  // becomes 0.
  s.pointerOffsetFromCenter = s.lastPointerPosition * 2.0f - Vector2::One();
  s.pointerPressedLastFrame = PlatformInput::PointerHeld();
}

Vector2 Input::lastPointerSwipedPosition() { return S().lastPointerSwipedPosition; }
Vector2 Input::lastPointerSwipedScreenPosition() { return S().lastPointerSwipedScreenPosition; }
float Input::swipeThreshold() { return S().swipeThreshold; }
void Input::SetSwipeThreshold(float threshold) { S().swipeThreshold = threshold; }
Vector2 Input::lastPointerPosition() { return S().lastPointerPosition; }
Vector2 Input::lastPointerScreenPosition() { return S().lastPointerScreenPosition; }
Vector2 Input::pointerDelta() { return S().pointerDelta; }
Vector2 Input::pointerScreenDelta() { return S().pointerScreenDelta; }
Vector2 Input::pointerSwipeDelta() { return S().pointerSwipeDelta; }
Vector2 Input::pointerSwipeScreenDelta() { return S().pointerSwipeScreenDelta; }
bool Input::pointerPressedLastFrame() { return S().pointerPressedLastFrame; }
Vector2 Input::pointerOffsetFromCenter() { return S().pointerOffsetFromCenter; }
Vector2 Input::pointerPosition() { return S().pointerPosition; }
Vector2 Input::pointerScreenPosition() {
  // Called only for its side effect: sampling begins even if this is the first query made.
  S();
  return PlatformInput::PointerPosition();
}

// Divides per axis: on a screen 1920 pixels wide, x = 960 gives 0.5. ViewportPointToScreen
// multiplies by the same size and so reverses it. Points off the screen are not clamped.
Vector2 Input::ScreenPointToViewport(Vector2 screenPoint) {
  Vector2 size = ScreenSize();
  return {screenPoint.x / size.x, screenPoint.y / size.y};
}
Vector2 Input::ViewportPointToScreen(Vector2 viewportPoint) {
  Vector2 size = ScreenSize();
  return {viewportPoint.x * size.x, viewportPoint.y * size.y};
}

bool Input::PointerPressed() {
  S();
  return PlatformInput::PointerDown();
}
bool Input::PointerPressing() {
  S();
  return PlatformInput::PointerHeld();
}
bool Input::PointerUp() {
  S();
  return PlatformInput::PointerUp();
}

bool Input::Swipe(const engine::Vector3& axis, float threshold) {
  State& s = S();
  // The first test uses the last sample and the second the present moment, so a release ends the
  // swipe at once even though the stored delta may still be large.
  if (!s.pointerPressedLastFrame || !PlatformInput::PointerHeld()) return false;
  // The axis scales the delta component by component and is not normalised: (1, 1, 0) with a delta
  // of (0.03, 0.04) gives a length of 0.05, while (2, 0, 0) would count horizontal movement
  // double.
  engine::Vector3 along{axis.x * s.pointerDelta.x, axis.y * s.pointerDelta.y, 0};
  return along.Magnitude() > engine::Mathf::Clamp01(threshold);
}
bool Input::HorizontalSwipe(float threshold) { return Swipe({1, 0, 0}, threshold); }
bool Input::VerticalSwipe(float threshold) { return Swipe({0, 1, 0}, threshold); }
// VerticalSwipe compares a length and so accepts both directions; the signed test then picks one.
// With a threshold of 0.01, a delta of 0.03 is up. A delta of -0.03 also passes the length test,
// but only BottomSwipe accepts it, as -0.03 is below 0.01. The horizontal pair works the same way
// on x.
bool Input::UpSwipe(float threshold) { return VerticalSwipe(threshold) && S().pointerDelta.y > threshold; }
bool Input::BottomSwipe(float threshold) { return VerticalSwipe(threshold) && S().pointerDelta.y < threshold; }
bool Input::LeftSwipe(float threshold) { return HorizontalSwipe(threshold) && S().pointerDelta.x < threshold; }
bool Input::RightSwipe(float threshold) { return HorizontalSwipe(threshold) && S().pointerDelta.x > threshold; }

bool Input::GetKeyDown(engine::KeyCode key) {
  S();
  return PlatformInput::GetKeyDown(key);
}
bool Input::GetKey(engine::KeyCode key) {
  S();
  return PlatformInput::GetKey(key);
}
bool Input::GetKeyUp(engine::KeyCode key) {
  S();
  return PlatformInput::GetKeyUp(key);
}

}  // namespace corvane::Common::Runtime
