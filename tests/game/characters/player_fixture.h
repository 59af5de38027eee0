// A player on a floor: a character with a capsule controller, the player marker, movement
// (4 units per second) with a turning visual, an interaction detector and the run locker, steered
// by a stick whose input the test holds.
#pragma once

#include "engine/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/ui/ui.h"
#include "game/characters/interaction/interaction_detector.h"
#include "game/characters/interaction/player_interaction_locker.h"
#include "game/characters/joystick/fixed_joystick.h"
#include "game/characters/player/player.h"
#include "game/characters/player/player_movement.h"
#include "game/common/character.h"
#include "tests/testing/driver_fixture.h"

namespace player_testing {

namespace ch = Game::Scripts::Runtime::Characters;

// The frame step of the player tests.
constexpr float DT = 1.0f / 60.0f;

// A stick whose input the test sets, as a finger would.
class HeldStick : public ch::FixedJoystick {
 public:
  void Hold(engine::Vector2 stick) { input = stick; }
};

class PlayerTest : public testing_support::DriverTest {
 protected:
  static constexpr float SPEED = 4;

  void SetUp() override {
    DriverTest::SetUp();
    engine::GameObject* canvas = engine::GameObject::Create("screen");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* stickObject = engine::GameObject::Create("stick", canvas);
    stickObject->AddComponent<engine::ui::RectTransform>();
    stick = stickObject->AddComponent<HeldStick>();
  }
  engine::BoxCollider* Floor(const char* name, engine::Vector3 centre, engine::Vector3 size) {
    auto* o = engine::GameObject::Create(name);
    o->GetTransform().SetPosition(centre);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }
  // Standing with its feet at feet (the object's origin is at its feet).
  Game::Scripts::Runtime::Character* MakePlayer(engine::Vector3 feet) {
    engine::GameObject* o = engine::GameObject::Create("player");
    o->SetActive(false);
    o->GetTransform().SetPosition(feet);
    controller = o->AddComponent<engine::CharacterController>();
    controller->SetRadius(0.3f);
    controller->SetHeight(1.6f);
    controller->SetCenter({0, 0.8f, 0});
    visual = engine::GameObject::Create("visual", o);
    o->AddComponent<ch::Player>();
    movement = o->AddComponent<ch::PlayerMovement>();
    movement->Setup(stick, SPEED, visual, 10);
    detector = o->AddComponent<ch::InteractionDetector>();
    locker = o->AddComponent<ch::PlayerInteractionLocker>();
    locker->Setup(stick, 0.3f, 0.1f);
    AddModules(o);
    character = o->AddComponent<Game::Scripts::Runtime::Character>();
    o->SetActive(true);
    return character;
  }
  // More modules on the player's object, before the character initialises them.
  virtual void AddModules(engine::GameObject*) {}
  engine::Vector3 Position() const { return character->GetTransform().Position(); }

  HeldStick* stick = nullptr;
  engine::CharacterController* controller = nullptr;
  engine::GameObject* visual = nullptr;
  ch::PlayerMovement* movement = nullptr;
  ch::InteractionDetector* detector = nullptr;
  ch::PlayerInteractionLocker* locker = nullptr;
  Game::Scripts::Runtime::Character* character = nullptr;
};

}  // namespace player_testing
