// The front-end drawing in a real GL context. Without a display, each test runs itself again
// on a virtual one (run_in_xvfb.sh) and checks that run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/shopfloor/front_end.h"
#include "app/shopfloor/gl.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "tests/app/run_process.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::Color;
using engine::GameObject;

class FrontEndTest : public testing_support::DriverTest {
 protected:
  void Open() {
    frontEnd = std::make_unique<shopfloor::FrontEnd>(200, 200, /*hidden=*/true);
    auto* cam = GameObject::Create("Main Camera");
    cam->GetTransform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    camera->SetBackgroundColor({0, 0, 0});
    // A light along the view: faces turned to the camera show their colour unchanged.
    GameObject::Create("Sun")->AddComponent<engine::Light>();
  }
  void TearDown() override {
    frontEnd.reset();
    DriverTest::TearDown();
  }
  engine::MeshRenderer* Quad(engine::Vector3 position, float size) {
    auto* o = GameObject::Create("quad");
    o->GetTransform().SetPosition(position);
    o->GetTransform().SetLocalScale({size, size, 1});
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->SetMeshType(engine::PrimitiveType::Quad);
    return r;
  }
  // RGB at a pixel of the drawn frame, bottom-left origin.
  std::array<int, 3> Pixel(int x, int y) {
    unsigned char p[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
  }
  static std::array<int, 3> Bytes(Color c) {
    auto b = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b)};
  }
  static void ExpectColor(std::array<int, 3> got, std::array<int, 3> want) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[static_cast<std::size_t>(i)], want[static_cast<std::size_t>(i)], 2) << "channel " << i;
  }

  std::unique_ptr<shopfloor::FrontEnd> frontEnd;
  engine::Camera* camera = nullptr;
};

TEST_F(FrontEndTest, DrawsMaterialAndPropertyBlockColours) {
  if (!app_testing::HaveDisplayOrRerun()) return;
  Open();
  const Color material{0.8f, 0.2f, 0.2f}, block{0.2f, 0.6f, 0.9f};
  Quad({-3, 0, 0}, 2)->GetMaterial()->SetColor(material);
  engine::MaterialPropertyBlock props;
  props.SetColor("_Color", block);
  auto* tinted = Quad({3, 0, 0}, 2);
  tinted->GetMaterial()->SetColor(material);
  tinted->SetPropertyBlock(&props);
  // Half see-through white in front of the left quad's upper half.
  Quad({-3, 1, -1}, 1)->GetMaterial()->SetColor({1, 1, 1, 0.5f});
  Step();
  frontEnd->Draw();
  engine::Vector3 left = camera->WorldToScreenPoint({-3, -0.5f, 0});
  engine::Vector3 right = camera->WorldToScreenPoint({3, 0, 0});
  engine::Vector3 front = camera->WorldToScreenPoint({-3, 0.7f, -1});
  ExpectColor(Pixel(static_cast<int>(left.x), static_cast<int>(left.y)), Bytes(material));
  ExpectColor(Pixel(static_cast<int>(right.x), static_cast<int>(right.y)), Bytes(block));
  ExpectColor(Pixel(static_cast<int>(front.x), static_cast<int>(front.y)), Bytes(Color::Lerp(material, Color::White(), 0.5f)));
  ExpectColor(Pixel(100, 190), {0, 0, 0});  // background
  EXPECT_EQ(frontEnd->LastDrawList().ItemCount(), 3u);
  EXPECT_EQ(frontEnd->Scene().DrawCalls(), 2);  // one instanced draw for the opaque quads
}

}  // namespace
