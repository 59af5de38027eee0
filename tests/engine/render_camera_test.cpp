/*
 * Checks the camera's conversions between world, viewport and screen, its picking rays, and the
 * choice of main and current camera. Every test runs on an 800 by 400 screen, whose aspect of 2
 * enters all the expected widths. Conversions are compared with values worked out by hand and,
 * where possible, turned back to the starting point. The selection test changes cameras one at a
 * time and expects each answer to follow at once, without a frame in between.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/camera.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::Camera;
using engine::GameObject;
using engine::Vector3;

class CameraTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    engine::PlatformInput::SetScreenSize(800, 400);
  }
  // The tag and pose are set before the Camera is added, so it starts out with both.
  Camera* MakeCamera(const char* name, Vector3 position, Vector3 euler, const char* tag = "") {
    GameObject* o = GameObject::Create(name);
    o->SetTag(tag);
    o->GetTransform().SetPosition(position);
    o->GetTransform().SetEulerAngles(euler);
    return o->AddComponent<Camera>();
  }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, PerspectiveViewportPoints) {
  Camera* cam = MakeCamera("cam", {1, 2, -10}, {0, 0, 0});
  cam->SetFieldOfView(90);  // tan(45) = 1: at depth d the view is 2d high and 4d wide
  // For {11, 2, -5} the depth is 5, so the view is 20 wide. The point lies 10 to the right of the
  // camera, giving 0.5 + 10 / 20 = 1.
  struct Case {
    Vector3 world, viewport;
  } cases[] = {
      {{1, 2, 0}, {0.5f, 0.5f, 10}},     // straight ahead
      {{1, 12, 0}, {0.5f, 1.0f, 10}},    // top edge
      {{-19, -8, 0}, {0.0f, 0.0f, 10}},  // bottom-left corner
      {{11, 2, -5}, {1.0f, 0.5f, 5}},    // right edge, nearer
      {{1, 2, -12}, {0.5f, 0.5f, -2}},   // behind the camera: negative depth
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
    ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
    // Points behind the camera are checked in one direction only.
    if (c.viewport.z > 0) ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world);
  }
  // Screen points are viewport points scaled by the screen size.
  ExpectNear(cam->WorldToScreenPoint({11, 2, -5}), {800, 200, 5});
  // Screen origin is the bottom-left corner, and z carries the depth, here 10.
  ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {-19, -8, 0});
}

TEST_F(CameraTest, RotatedAndOrthographicCameras) {
  // Turned to look along +x: the world's +z is then to the camera's left.
  Camera* cam = MakeCamera("side", {0, 0, 0}, {0, 90, 0});
  ExpectNear(cam->WorldToViewportPoint({5, 0, 0}), {0.5f, 0.5f, 5});
  EXPECT_LT(cam->WorldToViewportPoint({5, 0, 1}).x, 0.5f);

  Camera* ortho = MakeCamera("ortho", {0, 0, -10}, {0, 0, 0});
  ortho->SetOrthographic(true);
  ortho->SetOrthographicSize(5);  // 10 high, 20 wide at any depth
  for (float depth : {1.0f, 50.0f}) {
    // The point is half the width and half the height from the centre, which is the top-right
    // corner at both depths.
    ExpectNear(ortho->WorldToViewportPoint({10, 5, depth - 10}), {1, 1, depth});
    ExpectNear(ortho->ViewportToWorldPoint({0, 0, depth}), {-10, -5, depth - 10});
  }
}

TEST_F(CameraTest, RaysStartAtTheNearPlaneAndPassThroughThePoint) {
  Camera* cam = MakeCamera("cam", {0, 0, -10}, {0, 0, 0});
  engine::Ray center = cam->ScreenPointToRay({400, 200, 0});
  // The ray starts on the near plane, not at the camera's position.
  ExpectNear(center.origin, {0, 0, -10 + cam->NearClipPlane()});
  ExpectNear(center.direction, {0, 0, 1});
  Vector3 target{3, -1, 4};
  engine::Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(target));
  // Projects the target onto the ray. If the point at that distance is the target itself, the ray
  // passes through it.
  float along = Vector3::Dot(target - ray.origin, ray.direction);
  ExpectNear(ray.GetPoint(along), target);
  EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);

  cam->SetOrthographic(true);
  // Even from a corner of the view an orthographic ray runs straight ahead, where a perspective
  // one would slant outwards.
  engine::Ray parallel = cam->ViewportPointToRay({1, 1, 0});
  ExpectNear(parallel.direction, {0, 0, 1});
}

TEST_F(CameraTest, MainAndCurrentCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  EXPECT_EQ(Camera::Current(), nullptr);
  Camera* first = MakeCamera("first", {}, {});
  EXPECT_EQ(Camera::Main(), nullptr);  // untagged
  EXPECT_EQ(Camera::Current(), first);
  Camera* tagged = MakeCamera("tagged", {}, {}, Camera::MAIN_CAMERA_TAG);
  EXPECT_EQ(Camera::Main(), tagged);
  EXPECT_EQ(Camera::Current(), tagged);
  // A disabled camera is no longer main, although it keeps its tag, and current falls back to the
  // remaining one.
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  EXPECT_EQ(Camera::Current(), first);
  GameObject::Destroy(first->GetGameObject());
  EXPECT_EQ(Camera::Current(), nullptr);
  // The tagged camera still exists but is disabled, so it is not listed.
  EXPECT_TRUE(Camera::AllCameras().empty());
}

}  // namespace
