// Cameras: the view the store is drawn through, and the conversions between world, viewport
// and screen coordinates that game code uses to place things on screen.
//
// Coordinates: view space is x right, y up, z forward (the camera's own axes; the world is
// left-handed). Viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right,
// with z the distance in front of the camera along its forward axis; screen points are pixels
// of the screen size in PlatformInput, with the same origin. Every camera covers the whole
// screen (no viewport rectangles).
//
// The main camera is the first live camera tagged "MainCamera". The current camera, the one
// the front-end draws the world through, is the main camera, else the first live camera.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/enabled_instances.h"
#include "engine/fields.h"
#include "engine/render/matrix4x4.h"
#include "engine/render/ray.h"

namespace engine {

class Camera : public Component {
 public:
  static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("fieldOfView", &Camera::_fieldOfView)
        .Add("nearClipPlane", &Camera::_nearClipPlane)
        .Add("farClipPlane", &Camera::_farClipPlane)
        .Add("orthographic", &Camera::_orthographic)
        .Add("orthographicSize", &Camera::_orthographicSize)
        .Add("backgroundColor", &Camera::_backgroundColor);
  }

  // Vertical field of view in degrees.
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = Mathf::Clamp(degrees, 0.01f, 179.0f); }
  float NearClipPlane() const { return _nearClipPlane; }
  void SetNearClipPlane(float d) { _nearClipPlane = d; }
  float FarClipPlane() const { return _farClipPlane; }
  void SetFarClipPlane(float d) { _farClipPlane = d; }
  bool Orthographic() const { return _orthographic; }
  void SetOrthographic(bool on) { _orthographic = on; }
  // Half the view height in world units, for orthographic cameras.
  float OrthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float s) { _orthographicSize = s; }
  Color BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Color c) { _backgroundColor = c; }

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 CameraToWorldMatrix() const;
  Matrix4x4 ProjectionMatrix() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the point.
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  static Camera* Main();
  static Camera* Current();
  // Live cameras in the order they became live.
  static const std::vector<Camera*>& AllCameras();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _fieldOfView = 60.0f;
  float _nearClipPlane = 0.3f;
  float _farClipPlane = 1000.0f;
  bool _orthographic = false;
  float _orthographicSize = 5.0f;
  Color _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  EnabledInstances<Camera>::Membership _enabled;
};

}  // namespace engine
