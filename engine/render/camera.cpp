/*
 * Converts points between world, viewport and screen space and picks the camera to use. Cameras
 * join a shared list while enabled, and the lookups read that list. Screen conversions go through
 * viewport space, and z carries the view depth along the whole chain. The viewport methods compute
 * the projection from the lens fields themselves, not from ProjectionMatrix, so a change to one
 * must be matched in the other.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/type_registration.h"

namespace engine {
namespace {
const std::vector<Camera*>& LiveCameras() { return EnabledInstances<Camera>::All(); }
}  // namespace

void Camera::OnEnable() { _enabled.Join(this); }
void Camera::OnDisable() { _enabled.Leave(); }

int Camera::PixelWidth() const { return PlatformInput::ScreenWidth(); }
int Camera::PixelHeight() const { return PlatformInput::ScreenHeight(); }
// The lower bound of 1 avoids dividing by zero when the screen has no height.
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(std::max(1, PixelHeight())); }

Matrix4x4 Camera::CameraToWorldMatrix() const {
  const Transform& t = GetTransform();
  // Scale is fixed at one, so the object's own scale does not stretch the view.
  return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
}

Matrix4x4 Camera::WorldToCameraMatrix() const { return CameraToWorldMatrix().Inverse(); }

Matrix4x4 Camera::ProjectionMatrix() const {
  return _orthographic ? Matrix4x4::Orthographic(_orthographicSize, Aspect(), _nearClipPlane, _farClipPlane)
                       : Matrix4x4::Perspective(_fieldOfView, Aspect(), _nearClipPlane, _farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
  float x = view.x, y = view.y;
  if (_orthographic) {
    // The orthographic size is half the view height. With size 5 and aspect 2, a view x of 5 gives
    // 5/10 = 0.5, which maps to viewport 0.75.
    x /= _orthographicSize * Aspect();
    y /= _orthographicSize;
  } else {
    float t = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    // A point level with the camera would divide by zero, so a tiny depth replaces it; the
    // returned z stays 0.
    float depth = view.z != 0.0f ? view.z : 1e-6f;
    x /= depth * t * Aspect();
    y /= depth * t;
  }
  return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
  Vector3 view;
  if (_orthographic) {
    view = {nx * _orthographicSize * Aspect(), ny * _orthographicSize, viewport.z};
  } else {
    float t = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Undoes the perspective divide, so viewport.z must be the distance in front of the camera; at
    // 0 every x and y collapses onto the camera position.
    view = {nx * viewport.z * t * Aspect(), ny * viewport.z * t, viewport.z};
  }
  return CameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  return {s.x / static_cast<float>(std::max(1, PixelWidth())), s.y / static_cast<float>(std::max(1, PixelHeight())), s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, _nearClipPlane});
  if (_orthographic) return Ray(nearPoint, GetTransform().Forward());
  // Perspective rays spread out, so a second point one unit deeper gives the direction.
  Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, _nearClipPlane + 1.0f});
  return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Camera* Camera::Main() {
  for (Camera* c : LiveCameras())
    if (c->GetGameObject()->Tag() == MAIN_CAMERA_TAG) return c;
  return nullptr;
}

Camera* Camera::Current() {
  // The tagged camera wins; otherwise the first enabled one serves, and null means none is
  // enabled.
  if (Camera* main = Main()) return main;
  return LiveCameras().empty() ? nullptr : LiveCameras().front();
}

const std::vector<Camera*>& Camera::AllCameras() { return LiveCameras(); }

ENGINE_REGISTER_TYPE(Camera, "Camera");

}  // namespace engine
