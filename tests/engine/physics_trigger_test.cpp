/*
 * Checks which collider pairs report trigger contacts, to whom and in what order. Each test places
 * overlapping or moving objects, attaches logs, runs physics steps and compares the lines the
 * callbacks wrote. A pair goes from enter through stay to exit, and the step compares its present
 * state with the one before. The later tests cut that sequence short by disabling, ignoring or
 * destroying one side.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "tests/engine/physics_fixture.h"

namespace {
using engine::Vector3;
using Lines = std::vector<std::string>;

class PhysicsTriggerTest : public physics_testing::PhysicsTest {};

TEST_F(PhysicsTriggerTest, EnterStayExitFollowTheBodyThroughAZone) {
  auto* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
  auto* mover = Sphere("mover", {-3, 0, 0}, 0.5f, false, true);
  Listen(zone->GetGameObject());
  Listen(mover->GetGameObject());
  auto* body = mover->GetGameObject()->GetComponent<engine::PhysicsBody>();
  // The mover's edge is at x = -2.5 and the zone begins at -1, so this step finds no contact.
  PhysicsStep();
  EXPECT_TRUE(lines.empty());

  body->MovePosition({0, 0, 0});
  PhysicsStep();
  // Both sides are told, each naming the other.
  EXPECT_EQ(lines, (Lines{"zone enter mover", "mover enter zone"}));
  lines.clear();
  PhysicsStep();
  EXPECT_EQ(lines, (Lines{"zone stay mover", "mover stay zone"}));
  lines.clear();
  body->MovePosition({3, 0, 0});
  PhysicsStep();
  EXPECT_EQ(lines, (Lines{"zone exit mover", "mover exit zone"}));
  lines.clear();
  PhysicsStep();
  EXPECT_TRUE(lines.empty());
}

TEST_F(PhysicsTriggerTest, APairNeedsATriggerAndABodyOrController) {
  struct Case {
    const char* name;
    bool firstTrigger, secondTrigger, secondBody;
    bool reports;
  };
  // The spheres are 0.5 apart with radius 1, so they overlap in every case and only the trigger
  // and body flags decide.
  const Case cases[] = {
      {"two static triggers", true, true, false, false},
      {"trigger and body", true, false, true, true},
      {"two solid colliders with a body", false, false, true, false},
      {"trigger body into trigger", true, true, true, true},
  };
  for (const Case& c : cases) {
    lines.clear();
    auto* a = Sphere("a", {0, 0, 0}, 1, c.firstTrigger, false);
    auto* b = Sphere("b", {0.5f, 0, 0}, 1, c.secondTrigger, c.secondBody);
    Listen(a->GetGameObject());
    PhysicsStep();
    EXPECT_EQ(!lines.empty(), c.reports) << c.name;
    // Both objects must be gone before the next case places its own pair in the same spot. Any
    // lines this causes are cleared at the top of the loop.
    engine::GameObject::Destroy(a->GetGameObject());
    engine::GameObject::Destroy(b->GetGameObject());
    PhysicsStep();
  }
}

TEST_F(PhysicsTriggerTest, ControllerCountsAsMovingAndBodyObjectsHearTheirChildrensContacts) {
  auto* shelf = Object("shelf", {0, 0, 0});
  shelf->AddComponent<engine::PhysicsBody>();
  // The collider has no body on its own object; it belongs to the one on its parent, the shelf.
  auto* zone = Object("zone", {0, 0, 0}, shelf)->AddComponent<engine::BoxCollider>();
  zone->SetSize({2, 2, 2});
  zone->SetIsTrigger(true);
  // A second collider of the same body, overlapping the zone: never paired with it.
  Object("rim", {0.5f, 0, 0}, shelf)->AddComponent<engine::SphereCollider>();
  auto* player = Object("player", {0, 0, 0})->AddComponent<engine::CharacterController>();
  Listen(shelf);
  Listen(zone->GetGameObject());
  Listen(player->GetGameObject());
  PhysicsStep();
  ASSERT_NE(zone->AttachedBody(), nullptr);
  EXPECT_EQ(zone->AttachedBody()->GetGameObject(), shelf);
  // The zone's own object hears first, then the object holding its body. The exact list also shows
  // that the solid rim reports nothing.
  EXPECT_EQ(lines, (Lines{"zone enter player", "shelf enter player", "player enter zone"}));
}

TEST_F(PhysicsTriggerTest, DisabledColliderLeavesSilentlyAndEntersAgainWhenEnabled) {
  Box("zone", {0, 0, 0}, {2, 2, 2}, true);
  auto* mover = Sphere("mover", {0, 0, 0}, 0.5f, false, true);
  Listen(mover->GetGameObject());
  PhysicsStep();
  lines.clear();
  mover->GetGameObject()->SetActive(false);
  PhysicsStep();
  // Deactivation drops the contact without an exit call, unlike ignoring the pair, which reports
  // one.
  EXPECT_TRUE(lines.empty());
  mover->GetGameObject()->SetActive(true);
  PhysicsStep();
  // The contact was forgotten, so it begins again with enter instead of stay.
  EXPECT_EQ(lines, (Lines{"mover enter zone"}));
}

TEST_F(PhysicsTriggerTest, IgnoredPairsAndLayersEndTheContactAndResumeIt) {
  auto* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
  auto* mover = Sphere("mover", {0, 0, 0}, 0.5f, false, true);
  zone->GetGameObject()->SetLayer(3);
  Listen(mover->GetGameObject());
  PhysicsStep();
  lines.clear();

  // The shapes still overlap; the filter alone ends the contact at the next step.
  engine::Physics::IgnoreCollision(zone, mover);
  // Asked with the arguments swapped, since the setting belongs to the pair and not to an order.
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(mover, zone));
  PhysicsStep();
  EXPECT_EQ(lines, (Lines{"mover exit zone"}));
  engine::Physics::IgnoreCollision(zone, mover, false);
  PhysicsStep();
  EXPECT_EQ(lines, (Lines{"mover exit zone", "mover enter zone"}));
  lines.clear();

  // The mover was never given a layer and is on 0; the zone was put on 3 above.
  engine::Physics::IgnoreLayerCollision(0, 3);
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(3, 0));
  PhysicsStep();
  EXPECT_EQ(lines, (Lines{"mover exit zone"}));
}

TEST_F(PhysicsTriggerTest, ExitsComeBeforeEntersInOneStep) {
  // Created before a_zone, so reporting in creation order would put this enter ahead of the exit.
  Box("b_zone", {5, 0, 0}, {2, 2, 2}, true);
  Box("a_zone", {0, 0, 0}, {2, 2, 2}, true);
  auto* mover = Sphere("mover", {0, 0, 0}, 0.5f, false, true);
  Listen(mover->GetGameObject());
  PhysicsStep();
  lines.clear();
  mover->GetGameObject()->GetComponent<engine::PhysicsBody>()->MovePosition({5, 0, 0});
  PhysicsStep();
  EXPECT_EQ(lines, (Lines{"mover exit a_zone", "mover enter b_zone"}));
}

TEST_F(PhysicsTriggerTest, DestroyingTheOtherSideInsideACallbackSkipsItsRemainingCalls) {
  auto* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
  Listen(zone->GetGameObject())->destroyOtherOnEnter = true;
  auto* first = Sphere("first", {0, 0, 0}, 0.5f, false, true);
  auto* second = Sphere("second", {0.2f, 0, 0}, 0.5f, false, true);
  Listen(first->GetGameObject());
  Listen(second->GetGameObject());
  PhysicsStep();
  // Each mover is destroyed inside the zone's callback, so its own "enter zone" call never comes.
  EXPECT_EQ(lines, (Lines{"zone enter first", "zone enter second"}));
  lines.clear();
  // Later steps must send the zone neither stay nor exit for the destroyed objects.
  Steps(3, engine::Time::FixedDeltaTime());
  EXPECT_TRUE(lines.empty());
}

}  // namespace
