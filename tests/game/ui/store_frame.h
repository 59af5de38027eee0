// A store frame for the steady-frame checks and the benchmark: the player's module stack
// walking on a floor with the stick held, a camera following it, and count world-canvas
// labels following objects that move every frame.
#pragma once

#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/characters/camera/camera_follower.h"
#include "game/characters/interaction/interaction_detector.h"
#include "game/characters/interaction/player_interaction_locker.h"
#include "game/characters/joystick/variable_joystick.h"
#include "game/characters/player/player.h"
#include "game/characters/player/player_movement.h"
#include "game/common/character.h"
#include "game/ui/world_canvas/world_canvas_helper.h"

namespace store_frame {

namespace ch = Game::Scripts::Runtime::Characters;

// Moves its object along a circle each frame.
class Orbit : public engine::Component {
 public:
  // Angle in radians. Build gives each target its own start value, so the targets don't all stand
  // at one point.
  float phase = 0;

 protected:
  // The step is 0.05 rad per frame whatever the frame's length, so a full turn takes about 126
  // frames. From phase 0 the first call gives phase 0.05 and a position of about (2.996, 1.05, 1).
  // x stays within -3..3 and y within 0..2, while z is fixed at 1, the value the allocation test
  // reads back from a widget.
  void Update() override {
    phase += 0.05f;
    GetTransform().SetPosition({std::cos(phase) * 3, 1 + std::sin(phase), 1});
  }
};

// The pointers are borrowed from the running world: nothing here deletes them, so they must not be
// used after its objects are gone. They are null, and widgets is empty, until Build has run.
struct StoreFrame {
  ch::VariableJoystick* stick = nullptr;
  Game::Scripts::Runtime::Character* player = nullptr;
  Game::Scripts::Runtime::UI::WorldCanvasHelper* canvas = nullptr;
  std::vector<engine::GameObject*> widgets;

  // Builds the scene in the running world; the stick is held half right by a finger.
  void Build(int widgetCount) {
    // The joystick area's size and the pointer position below are reckoned for this screen, so the
    // three must change together.
    engine::PlatformInput::SetScreenSize(540, 960);
    engine::GameObject* floor = engine::GameObject::Create("floor");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    // With its centre at y -0.5 and a height of 1, the box has its top face at y 0.
    floor->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 4});

    engine::GameObject* screen = engine::GameObject::Create("screen canvas");
    screen->AddComponent<engine::ui::RectTransform>();
    auto* screenCanvas = screen->AddComponent<engine::ui::Canvas>();
    auto* raycaster = screen->AddComponent<engine::ui::GraphicRaycaster>();
    engine::GameObject* area = engine::GameObject::Create("joystick", screen);
    // Kept inactive until Setup has handed the joystick its base, knob and raycaster, so it
    // doesn't become active half wired.
    area->SetActive(false);
    auto* areaRect = area->AddComponent<engine::ui::RectTransform>();
    areaRect->SetSizeDelta({540, 480});
    // 240 below the middle of a 960 high screen: the area covers the lower half, with its centre
    // at (270, 240) in pointer coordinates.
    areaRect->SetAnchoredPosition({0, -240});
    area->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0});
    engine::GameObject* back = engine::GameObject::Create("base", area);
    auto* backRect = back->AddComponent<engine::ui::RectTransform>();
    backRect->SetSizeDelta({160, 160});
    back->AddComponent<engine::ui::Image>()->SetSprite("circle");
    engine::GameObject* knob = engine::GameObject::Create("knob", back);
    auto* knobRect = knob->AddComponent<engine::ui::RectTransform>();
    knobRect->SetSizeDelta({70, 70});
    knob->AddComponent<engine::ui::Image>()->SetSprite("circle");
    stick = area->AddComponent<ch::VariableJoystick>();
    stick->Setup(backRect, knobRect, raycaster);
    area->SetActive(true);

    engine::GameObject* body = engine::GameObject::Create("player");
    // Inactive for the same reason as the joystick area: the modules are all added and set up
    // before the object becomes active.
    body->SetActive(false);
    auto* controller = body->AddComponent<engine::CharacterController>();
    controller->SetRadius(0.3f);
    controller->SetHeight(1.6f);
    // Half the height of 1.6, so the lower end of the controller is at the object's origin.
    controller->SetCenter({0, 0.8f, 0});
    engine::GameObject* visual = engine::GameObject::Create("visual", body);
    body->AddComponent<ch::Player>();
    body->AddComponent<ch::PlayerMovement>()->Setup(stick, 3, visual, 10);
    body->AddComponent<ch::InteractionDetector>();
    body->AddComponent<ch::PlayerInteractionLocker>()->Setup(stick, 0.3f);
    player = body->AddComponent<Game::Scripts::Runtime::Character>();
    body->SetActive(true);

    engine::GameObject* rig = engine::GameObject::Create("camera rig");
    rig->AddComponent<ch::CameraFollower>()->Setup(body);
    engine::GameObject* cameraObject = engine::GameObject::Create("camera", rig);
    // A fixed offset from the rig: the follower sits on the parent, and the camera goes along as
    // its child.
    cameraObject->GetTransform().SetLocalPosition({0, 3, -12});
    cameraObject->AddComponent<engine::Camera>();

    engine::GameObject* world = engine::GameObject::Create("world canvas");
    // A 120 by 40 rectangle at this scale measures 1.2 by 0.4 world units.
    world->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    world->AddComponent<engine::ui::RectTransform>();
    world->AddComponent<engine::ui::Canvas>()->SetRenderMode(engine::ui::Canvas::RenderMode::WorldSpace);
    canvas = world->AddComponent<Game::Scripts::Runtime::UI::WorldCanvasHelper>();
    engine::GameObject* label = engine::GameObject::Create("label");
    label->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({120, 40});
    label->AddComponent<engine::ui::Image>();
    engine::GameObject* text = engine::GameObject::Create("text", label);
    text->AddComponent<engine::ui::RectTransform>();
    text->AddComponent<engine::ui::Text>()->SetText("3/6");
    // The label is a template: it stays inactive itself, and GetAndLink hands out instances of it.
    label->SetActive(false);
    for (int i = 0; i < widgetCount; ++i) {
      engine::GameObject* target = engine::GameObject::Create("target");
      target->AddComponent<Orbit>()->phase = static_cast<float>(i);
      // widgets[i] belongs to the target that started at phase i. The list is appended to and not
      // cleared, so Build is meant to run once per StoreFrame.
      widgets.push_back(canvas->GetAndLink(label, &target->GetTransform()));
    }

    // A finger on the stick, half a radius right of its centre.
    screenCanvas->Layout();
    // The base is 160 wide, so its radius is 80 and an offset of 40 gives a stick direction of
    // 0.5. The canvas is laid out before the press so that the rectangles are in place when the
    // pointer goes down.
    engine::PlatformInput::SetPointerPosition({270 + 40, 240});
    engine::PlatformInput::PressPointer();
  }
};

}  // namespace store_frame
