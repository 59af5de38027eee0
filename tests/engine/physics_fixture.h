// Helpers of the physics tests: objects with colliders and bodies, and a component that
// records the trigger calls its object receives.
#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/time.h"
#include "tests/testing/driver_fixture.h"

namespace physics_testing {

// Turns each trigger callback into a line of text, such as "zone enter mover": the listening
// object, the kind of call, then the other object.
class TriggerLog : public engine::Component {
 public:
  // Not owned. Listen points it at the fixture's list, and while it is null nothing is recorded.
  std::vector<std::string>* lines = nullptr;
  bool destroyOtherOnEnter = false;

 protected:
  void OnTriggerEnter(engine::Collider* other) override {
    // Written before the destruction below, because the line needs the other object's name.
    Write("enter", other);
    if (destroyOtherOnEnter) engine::GameObject::Destroy(other->GetGameObject());
  }
  void OnTriggerStay(engine::Collider* other) override { Write("stay", other); }
  void OnTriggerExit(engine::Collider* other) override { Write("exit", other); }

 private:
  void Write(const char* kind, engine::Collider* other) {
    if (lines) lines->push_back(GetGameObject()->Name() + " " + kind + " " + other->GetGameObject()->Name());
  }
};

class PhysicsTest : public testing_support::DriverTest {
 protected:
  // One physics step per frame.
  void PhysicsStep() { Step(engine::Time::FixedDeltaTime()); }

  // The position is set after parenting, and before any component is added by the helpers that
  // build on this.
  engine::GameObject* Object(const std::string& name, engine::Vector3 position, engine::GameObject* parent = nullptr) {
    auto* o = engine::GameObject::Create(name, parent);
    o->GetTransform().SetPosition(position);
    return o;
  }
  engine::BoxCollider* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size, bool trigger = false) {
    auto* box = Object(name, position)->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
  }
  // withBody decides whether the sphere counts as moving; without a body it is a static collider.
  engine::SphereCollider* Sphere(const std::string& name, engine::Vector3 position, float radius, bool trigger,
                                 bool withBody) {
    auto* o = Object(name, position);
    if (withBody) o->AddComponent<engine::PhysicsBody>();
    auto* s = o->AddComponent<engine::SphereCollider>();
    s->SetRadius(radius);
    s->SetIsTrigger(trigger);
    return s;
  }
  // Returns the log so that a test can set its flags, as with destroyOtherOnEnter.
  TriggerLog* Listen(engine::GameObject* o) {
    auto* log = o->AddComponent<TriggerLog>();
    log->lines = &lines;
    return log;
  }

  // Shared by every log made through Listen, so tests can check the order of calls across objects
  // as well as their content. Tests clear it between steps to look at one step alone.
  std::vector<std::string> lines;
};

}  // namespace physics_testing
