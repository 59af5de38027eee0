/*
 * Builds small navigation meshes and checks paths and walking agents on them. The first tests hand
 * floors and a link straight to a mesh in the fixture and make it the current one. Agents then
 * walk it frame by frame until they report arrival or a step limit runs out. The last test builds
 * the same two floors from scene colliders through a surface component, which has to pick the
 * right boxes and links itself.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::Vector3;

// Two floors of a store, seen from the side: ground from x 0..10, upper floor from x 0..6 at
// y 3, joined by a staircase link from (8, 0, 0) to (5, 3, 0).
class NavigationTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    // Each floor is a box given by centre and size, walked on its top face: -0.1 + 0.2 / 2 = 0 for
    // the ground and 2.9 + 0.1 = 3 upstairs.
    std::vector<engine::NavFloor> floors = {{{5, -0.1f, 0}, {10, 0.2f, 2}}, {{3, 2.9f, 0}, {6, 0.2f, 2}}};
    std::vector<engine::NavLink> links = {{{8, 0, 0}, {5, 3, 0}, 0.3f, true, 7}};
    ASSERT_TRUE(mesh.Build(floors, links));
    engine::NavMesh::SetCurrent(&mesh);
  }
  engine::NavMesh mesh;
};

TEST_F(NavigationTest, PathAcrossFloorsUsesTheLink) {
  std::vector<engine::PathCorner> corners;
  ASSERT_TRUE(mesh.FindPath({1, 0, 0}, {2, 3, 0}, corners));
  int links = 0;
  for (auto& c : corners)
    if (c.startsLink) {
      ++links;
      // The corner carries the id given to the link in SetUp.
      EXPECT_EQ(c.linkId, 7);
    }
  EXPECT_EQ(links, 1);
  EXPECT_NEAR(corners.back().position.x, 2, 0.1);
  EXPECT_NEAR(corners.back().position.y, 3, 0.1);
  // x = 40 is far beyond the ground, which ends at 10, so there is no path.
  EXPECT_FALSE(mesh.FindPath({1, 0, 0}, {40, 0, 0}, corners));
}

TEST_F(NavigationTest, AgentWalksHandsTheLinkToTheGameAndArrives) {
  auto* go = engine::GameObject::Create("customer");
  go->GetTransform().SetPosition({1, 0, 0});
  auto* agent = go->AddComponent<engine::NavMeshAgent>();
  agent->speed = 4;
  int crossings = 0;
  // The handler only waits and never moves the agent, so ending up on the upper floor is the
  // agent's own work once the routine is done.
  agent->SetLinkHandler([&](engine::NavMeshAgent&, const engine::PathCorner&, const engine::PathCorner&) -> engine::Routine {
    ++crossings;
    co_await engine::Wait::Seconds(0.5f);
  });
  ASSERT_TRUE(agent->SetDestination({2, 3, 0}));
  Step(0.1f);
  EXPECT_NEAR(agent->Velocity().Magnitude(), 4, 1e-3);
  // About 7 units to the link and 3 after it take 2.5 seconds at speed 4, plus the half-second
  // wait; 100 steps allow 10 seconds.
  for (int i = 0; i < 100 && !agent->Reached(); ++i) Step(0.1f);
  EXPECT_TRUE(agent->Reached());
  EXPECT_EQ(crossings, 1);
  EXPECT_NEAR(go->GetTransform().Position().x, 2, 0.1);
  EXPECT_NEAR(go->GetTransform().Position().y, 3, 0.1);
}

// A destination where the agent already stands is reached on the next frame, not never: a
// customer sent to the place it waits at must still hear its arrival.
TEST_F(NavigationTest, ADestinationWhereTheAgentStandsIsReachedAtOnce) {
  auto* go = engine::GameObject::Create("customer");
  go->GetTransform().SetPosition({1, 0, 0});
  auto* agent = go->AddComponent<engine::NavMeshAgent>();
  agent->speed = 4;
  ASSERT_TRUE(agent->SetDestination({3, 0, 0}));
  for (int i = 0; i < 20 && !agent->Reached(); ++i) Step(0.1f);
  ASSERT_TRUE(agent->Reached());
  const Vector3 at = go->GetTransform().Position();
  // The exact spot, and one so close that hardly any movement is left.
  for (Vector3 destination : {at, Vector3{at.x + 0.00001f, at.y, at.z}}) {
    ASSERT_TRUE(agent->SetDestination(destination));
    // A new destination resets the arrival even with no distance to cover; the next frame reports
    // it again.
    EXPECT_FALSE(agent->Reached());
    Step(0.1f);
    EXPECT_TRUE(agent->Reached()) << destination.x;
    EXPECT_NEAR(go->GetTransform().Position().x, at.x, 1e-3);
  }
}

}  // namespace

#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/off_mesh_link.h"
#include "engine/physics/collider.h"

namespace {

// The surface builds from the solid boxes on its floor layers and the links of its scene:
// a trigger zone and a box on another layer add no walkable ground.
class NavMeshSurfaceTest : public testing_support::DriverTest {};

TEST_F(NavMeshSurfaceTest, BuildsFromSolidFloorBoxesOnItsLayersWithTheScenesLinks) {
  auto box = [](const char* name, Vector3 center, Vector3 size, int layer, bool trigger) {
    auto* go = engine::GameObject::Create(name);
    go->SetLayer(layer);
    go->GetTransform().SetPosition(center);
    auto* c = go->AddComponent<engine::BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
  };
  box("ground", {5, -0.1f, 0}, {10, 0.2f, 2}, 3, false);
  box("upper", {3, 2.9f, 0}, {6, 0.2f, 2}, 3, false);
  // Right layer but a trigger, while the crate below is solid on the wrong layer; each differs
  // from a valid floor in one respect only.
  box("zone", {20, -0.1f, 0}, {4, 0.2f, 2}, 3, true);
  box("crate", {30, -0.1f, 0}, {4, 0.2f, 2}, 5, false);
  auto* link = engine::GameObject::Create("stairs");
  link->GetTransform().SetPosition({8, 0, 0});
  auto* top = engine::GameObject::Create("top");
  top->GetTransform().SetPosition({5, 3, 0});
  // The link starts at its own object's position and ends at this one.
  link->AddComponent<engine::OffMeshLink>()->end = top;

  auto* go = engine::GameObject::Create("navigation");
  // The surface builds when it becomes active, so its layers must be set before that.
  go->SetActive(false);
  auto* surface = go->AddComponent<engine::NavMeshSurface>();
  surface->floorLayers = engine::LayerMask::Of(3);
  go->SetActive(true);

  EXPECT_EQ(surface->Floors().size(), 2u);
  ASSERT_EQ(surface->Links().size(), 1u);
  // The id stored in the mesh's link leads back to the component it was made from.
  EXPECT_EQ(engine::OffMeshLink::Find(surface->Links()[0].id), link->GetComponent<engine::OffMeshLink>());
  // Activation also makes this mesh the current one.
  EXPECT_EQ(engine::NavMesh::Current(), &surface->Mesh());
  std::vector<engine::PathCorner> corners;
  EXPECT_TRUE(surface->Mesh().FindPath({1, 0, 0}, {2, 3, 0}, corners));
  // This goal lies inside the trigger zone and the next inside the crate, so a path to either
  // would mean that box had been taken as floor.
  EXPECT_FALSE(surface->Mesh().FindPath({1, 0, 0}, {20, 0, 0}, corners));
  EXPECT_FALSE(surface->Mesh().FindPath({1, 0, 0}, {30, 0, 0}, corners));
}

}  // namespace
