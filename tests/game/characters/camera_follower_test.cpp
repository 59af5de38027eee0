// The follow camera's view against its bounds at any window shape: a target placed past either
// end, or in the middle, and the edges of the rendered view (through the camera brain, as the
// front-end draws it) read at the bounds' near face.
#include <gtest/gtest.h>

#include "engine/camera/virtual_camera.h"
#include "engine/input.h"
#include "engine/render/camera.h"
#include "game/characters/camera/camera_follower.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::GameObject;
using engine::Vector3;
namespace ch = Game::Scripts::Runtime::Characters;

class CameraFollowerTest : public testing_support::DriverTest {
 protected:
  // A target, its follower (x and y), a virtual camera 10 units in front of the follower and 3
  // above it with a 60 degree field of view, and the rendering camera that the brain drives.
  void SetUp() override {
    DriverTest::SetUp();
    target = GameObject::Create("target");
    GameObject* rig = GameObject::Create("camera rig");
    follower = rig->AddComponent<ch::CameraFollower>();
    follower->Setup(target, {1, 1, 0});
    auto* view = GameObject::Create("follow camera")->AddComponent<engine::VirtualCamera>();
    view->fieldOfView = 60;
    view->follow = engine::Ref<GameObject>(rig);
    view->followOffset = {0, 3, -10};
    GameObject* render = GameObject::Create("render");
    render->AddComponent<engine::CameraBrain>();
    camera = render->AddComponent<engine::Camera>();
  }
  void TearDown() override {
    engine::PlatformInput::SetScreenSize(1080, 1920);
    DriverTest::TearDown();
  }
  struct Edges {
    float left, right, bottom, top;
  };
  // The view's edges in the plane z = atZ.
  Edges ViewAt(float atZ) const {
    float d = atZ - camera->GetTransform().Position().z;
    Vector3 low = camera->ViewportToWorldPoint({0, 0, d}), high = camera->ViewportToWorldPoint({1, 1, d});
    return {low.x, high.x, low.y, high.y};
  }

  GameObject* target = nullptr;
  ch::CameraFollower* follower = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(CameraFollowerTest, TheViewStaysInsideTheBoundsAtAnyAspectAndIsCentredWhenLarger) {
  // At the near face (z = -1, 9 units from the camera) the view is 10.39 high and 10.39 times
  // the aspect wide. The bounds are 30 wide and 14 high, the short ones 8 high.
  const ch::FollowBounds wide{{-14, -2, -1}, {16, 12, 2}}, shortBounds{{-14, 0, -1}, {16, 8, 2}};
  struct Case {
    const char* name;
    int width, height;
    Vector3 target;
    ch::FollowBounds bounds;
    Edges view;
  };
  const Case cases[] = {
      // On the floor the view's bottom would be under the bounds: it is lifted to them.
      {"portrait, past the right end", 540, 960, {20, 0, 0}, wide, {10.154f, 16, -2, 8.392f}},
      {"portrait, past the left end", 540, 960, {-20, 0, 0}, wide, {-14, -8.154f, -2, 8.392f}},
      {"portrait, in the middle", 540, 960, {1, 2, 0}, wide, {-1.923f, 3.923f, -0.196f, 10.196f}},
      // Resized while the target stands past the right end: the next frame fits the new view.
      {"wide, past the right end", 1280, 720, {20, 0, 0}, wide, {-2.475f, 16, -2, 8.392f}},
      {"wide, past the left end", 1280, 720, {-20, 0, 0}, wide, {-14, 4.475f, -2, 8.392f}},
      {"narrow, past the right end", 400, 960, {20, 0, 0}, wide, {11.670f, 16, -2, 8.392f}},
      // 52 units wide: centred on the bounds across, wherever the target stands.
      {"wider than the bounds", 2000, 400, {20, 0, 0}, wide, {-24.981f, 26.981f, -2, 8.392f}},
      {"higher than the bounds", 540, 960, {1, 2, 0}, shortBounds, {-1.923f, 3.923f, -1.196f, 9.196f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PlatformInput::SetScreenSize(c.width, c.height);
    follower->SetBounds(c.bounds);
    target->GetTransform().SetPosition(c.target);
    Step();
    Edges view = ViewAt(c.bounds.min.z);
    EXPECT_NEAR(view.left, c.view.left, 2e-3);
    EXPECT_NEAR(view.right, c.view.right, 2e-3);
    EXPECT_NEAR(view.bottom, c.view.bottom, 2e-3);
    EXPECT_NEAR(view.top, c.view.top, 2e-3);
    EXPECT_EQ(follower->GetTransform().Position().z, 0) << "z is not followed";
  }
}

}  // namespace
