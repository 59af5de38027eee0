/*
 * Covers small scene components one by one: two kinds of singleton, the safe area fitter, the
 * frame rate adjuster, the animator state behaviour and labels that face a camera. Most tests
 * build an object, set the component up and compare the result with values worked out by hand.
 * Where a component acts as it wakes, the object is made inactive first, configured and then
 * activated. Others need a frame to run before their effect can be seen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/framerate_adjuster.h"
#include "components/modular_singleton.h"
#include "components/mono_singleton.h"
#include "components/safe_area_fitter.h"
#include "components/set_parameter.h"
#include "components/world_ui.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "mvvm/data_model.h"
#include "mvvm/members/properties.h"
#include "tests/testing/driver_fixture.h"

namespace {
using namespace corvane::Components::Runtime;
using engine::GameObject;
using engine::Vector3;

class Director : public MonoSingleton<Director> {
 public:
  int awakeWork = 0;

 protected:
  void Awake() override {
    // Awake_Internal returns true for the instance that is kept and false for a duplicate, so work
    // placed behind it runs once.
    if (Awake_Internal()) ++awakeWork;
  }
};

using SceneComponentsTest = testing_support::DriverTest;

TEST_F(SceneComponentsTest, MonoSingletonKeepsTheFirstInstance) {
  auto* first = GameObject::Create("first")->AddComponent<Director>();
  GameObject* secondObject = GameObject::Create("second");
  GameObject* child = GameObject::Create("child", secondObject);
  // The object is active, so Awake runs inside AddComponent and the duplicate is already marked
  // destroyed when the call returns. It can still be read here; the test no longer touches it
  // after the Step.
  auto* second = secondObject->AddComponent<Director>();
  EXPECT_EQ(Director::instance(), first);
  EXPECT_TRUE(second->IsDestroyed());
  EXPECT_TRUE(child->IsDestroyed()) << "the whole object goes";
  EXPECT_EQ(first->awakeWork, 1);
  EXPECT_EQ(second->awakeWork, 0);
  Step();
  EXPECT_EQ(Director::instance(), first) << "the second one's destruction leaves the instance";
  // Destroying the kept object clears the instance without waiting for a frame, which lets a third
  // one take its place.
  GameObject::Destroy(first->GetGameObject());
  EXPECT_FALSE(Director::IsOnScene());
  auto* third = GameObject::Create("third")->AddComponent<Director>();
  EXPECT_EQ(Director::instance(), third);
}

TEST_F(SceneComponentsTest, PersistentMonoSingletonMovesToThePersistentScene) {
  GameObject* go = GameObject::Create("director");
  go->SetActive(false);
  auto* d = go->AddComponent<Director>();
  // The flag has to be set while the object is inactive, because it is read when the component
  // wakes.
  d->persistent = true;
  go->SetActive(true);
  EXPECT_TRUE(go->GetScene().IsPersistent());
}

TEST_F(SceneComponentsTest, ModularSingletonPublishesItselfInAProperty) {
  corvane::MVVM::Runtime::DataModel model;
  auto* slot = model.AddMember(std::make_unique<corvane::MVVM::Runtime::Members::ComponentProperty>());
  int initialised = 0;
  auto make = [&](const char* name) {
    GameObject* go = GameObject::Create(name);
    // Setup and the listener must be in place before activation, since that is when the component
    // claims the property and reports its initialisation.
    go->SetActive(false);
    auto* s = go->AddComponent<ModularSingleton>();
    s->Setup(corvane::MVVM::Runtime::Property<engine::Ref<engine::Component>>(slot), false);
    s->OnInitialize().AddListener([&] { ++initialised; });
    go->SetActive(true);
    return s;
  };
  ModularSingleton* first = make("first");
  ModularSingleton* second = make("second");
  // The slot was already taken when the second one woke, so the second is destroyed and its
  // listener does not run: the counter stays at 1.
  EXPECT_EQ(slot->Value().Get(), first);
  EXPECT_TRUE(second->IsDestroyed());
  EXPECT_EQ(initialised, 1);
  GameObject::Destroy(first->GetGameObject());
  EXPECT_EQ(slot->Value().Get(), nullptr);
}

TEST_F(SceneComponentsTest, SafeAreaFitterAnchorsToTheSafeArea) {
  struct Case {
    engine::Rect safe;
    engine::Vector2 min, max;
  };
  // Anchors are the safe area's edges divided by the 800 x 600 screen. In the second row y runs
  // from 60 / 600 = 0.1 to (60 + 480) / 600 = 0.9; in the third x runs from 40 / 800 = 0.05 to 760
  // / 800 = 0.95.
  const Case cases[] = {
      {{0, 0, 800, 600}, {0, 0}, {1, 1}},
      {{0, 60, 800, 480}, {0, 0.1f}, {1, 0.9f}},
      {{40, 0, 720, 570}, {0.05f, 0}, {0.95f, 0.95f}},
  };
  engine::PlatformInput::SetScreenSize(800, 600);
  GameObject* go = GameObject::Create("panel");
  auto* rect = go->AddComponent<engine::ui::RectTransform>();
  auto* fitter = go->AddComponent<SafeAreaFitter>();
  EXPECT_EQ(fitter->Target(), rect) << "the object's own rectangle when none is set";
  for (const Case& c : cases) {
    engine::PlatformInput::SetSafeArea(c.safe);
    fitter->Fit();
    EXPECT_NEAR(rect->AnchorMin().x, c.min.x, 1e-6f);
    EXPECT_NEAR(rect->AnchorMin().y, c.min.y, 1e-6f);
    EXPECT_NEAR(rect->AnchorMax().x, c.max.x, 1e-6f);
    EXPECT_NEAR(rect->AnchorMax().y, c.max.y, 1e-6f);
  }
}

TEST_F(SceneComponentsTest, FramerateAdjusterSetsTheTargetWhenCreated) {
  struct Case {
    int authored, expected;
  };
  // Values outside 12 to 144 are limited: 500 gives 144 and 0 gives 12. Each case needs a new
  // object because the rate is applied on waking.
  for (Case c : {Case{60, 60}, Case{30, 30}, Case{500, 144}, Case{0, 12}}) {
    GameObject* go = GameObject::Create("fps");
    go->SetActive(false);
    go->AddComponent<FramerateAdjuster>()->targetFramerate = c.authored;
    go->SetActive(true);
    EXPECT_EQ(engine::PlatformInput::TargetFrameRate(), c.expected) << c.authored;
  }
}

TEST_F(SceneComponentsTest, SetParameterActsInTheChosenStateCallbacks) {
  using engine::AnimatorParameterType;
  constexpr int ENTER = static_cast<int>(SetParameter::SetContext::OnStateEnter);
  constexpr int EXIT = static_cast<int>(SetParameter::SetContext::OnStateExit);
  constexpr int MOVE = static_cast<int>(SetParameter::SetContext::OnStateMove);
  GameObject* go = GameObject::Create("animated");
  auto* animator = go->AddComponent<engine::Animator>();
  animator->states = {"idle", "run"};
  auto add = [&](const char* state, int contexts, AnimatorParameterType type, const char* name) {
    auto b = std::make_unique<SetParameter>(contexts, type, name);
    // The animator takes ownership of the behaviour, so the plain pointer is kept to set its value
    // after the move.
    SetParameter* raw = b.get();
    animator->AddBehaviour(state, std::move(b));
    return raw;
  };
  add("run", ENTER, AnimatorParameterType::Float, "speed")->SetFloatValue(2.5f);
  add("run", EXIT, AnimatorParameterType::Bool, "stopped")->SetBoolValue(true);
  add("run", MOVE, AnimatorParameterType::Int, "steps")->SetIntValue(3);
  add("run", ENTER, AnimatorParameterType::Trigger, "jump");
  add("idle", ENTER, AnimatorParameterType::Trigger, "jump")->SetResetTrigger(true);

  animator->Play("run");
  // Enter behaviours run inside Play, so their values are there before any frame. The move
  // behaviour needs a frame, hence the 0 read below for "steps".
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2.5f);
  EXPECT_TRUE(animator->ConsumeTrigger(engine::Animator::StringToHash("jump")));
  EXPECT_EQ(animator->GetInteger(engine::Animator::StringToHash("steps")), 0) << "not updated yet";
  EXPECT_FALSE(animator->GetBool("stopped"));
  Step();
  EXPECT_EQ(animator->GetInteger(engine::Animator::StringToHash("steps")), 3);
  // The trigger is raised by hand so that the reset has something to clear. Play then runs the
  // exit behaviour of run, which sets "stopped", and the enter behaviour of idle, which resets
  // "jump".
  animator->SetTrigger("jump");
  animator->Play("idle");
  EXPECT_TRUE(animator->GetBool("stopped"));
  EXPECT_FALSE(animator->ConsumeTrigger(engine::Animator::StringToHash("jump"))) << "reset on entering idle";
}

TEST_F(SceneComponentsTest, WorldUIFacesTheCamera) {
  engine::PlatformInput::SetScreenSize(800, 600);
  GameObject* cameraObject = GameObject::Create("camera");
  // No camera is handed to the labels in this test, so they must find this one by its tag.
  cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<engine::Camera>();
  struct Case {
    WorldUI::Mode mode;
    Vector3 forward;
  };
  // Forward points away from the camera. From (0, 0, -10) to the label at (3, 0, 0) that is (3, 0,
  // 10). In the plane mode the nearest point of the camera's plane is (3, 0, -10), which leaves
  // (0, 0, 10), or (0, 0, 1) at unit length.
  const Case cases[] = {
      {WorldUI::Mode::LookAtCamera, Vector3{3, 0, 10}.Normalized()},
      {WorldUI::Mode::LookAtClosestPointAtCameraPlane, Vector3{0, 0, 1}},
  };
  for (const Case& c : cases) {
    GameObject* label = GameObject::Create("label");
    label->GetTransform().SetPosition({3, 0, 0});
    label->AddComponent<WorldUI>()->SetMode(c.mode);
    Step();
    Vector3 f = label->GetTransform().Forward();
    EXPECT_NEAR(f.x, c.forward.x, 1e-4f);
    EXPECT_NEAR(f.y, c.forward.y, 1e-4f);
    EXPECT_NEAR(f.z, c.forward.z, 1e-4f);
  }
}

TEST_F(SceneComponentsTest, WorldUIUsesTheReferencedCamera) {
  GameObject* cameraObject = GameObject::Create("side camera");
  cameraObject->GetTransform().SetPosition({10, 0, 0});
  cameraObject->GetTransform().SetRotation(engine::Quaternion::LookRotation({-1, 0, 0}));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  GameObject* label = GameObject::Create("label");
  auto* ui = label->AddComponent<WorldUI>();
  // This camera lacks the main camera tag, so the label can turn to it just through this
  // reference. The label is at the origin and straight ahead of the camera, so both modes used
  // above would give forward = (-1, 0, 0).
  ui->SetCamera(camera);
  Step();
  EXPECT_EQ(ui->GetCamera(), camera);
  Vector3 f = label->GetTransform().Forward();
  EXPECT_NEAR(f.x, -1, 1e-4f);
}

}  // namespace
