#include "game/characters/path_link_node.h"

#include <gtest/gtest.h>

#include "engine/transform.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::Vector3;
using Game::Scripts::Runtime::PathFinding::PathLinkNode;

class PathLinkNodeTest : public testing_support::DriverTest {};

// The authoring command puts the link's ends on the path's ends, also when the path hangs
// below the link's own object (it moves with it).
TEST_F(PathLinkNodeTest, SetupPointsPutsTheLinkEndsOnThePathEnds) {
  auto* linkObject = engine::GameObject::Create("stairs");
  auto* end = engine::GameObject::Create("top");
  auto* pathObject = engine::GameObject::Create("path");
  pathObject->SetParent(linkObject);
  auto* path = pathObject->AddComponent<engine::SplinePath>();
  path->SetPoints({{10, 0, 0}, {12, 2, 0}, {14, 4, 0}});
  auto* link = linkObject->AddComponent<PathLinkNode>();
  link->end = end;
  link->SetPath(path);
  link->SetupPoints();
  EXPECT_EQ(link->StartPosition(), (Vector3{10, 0, 0}));
  EXPECT_EQ(link->EndPosition(), (Vector3{14, 4, 0}));

  link->end = nullptr;  // nothing to place: nothing moves
  link->SetupPoints();
  EXPECT_EQ(link->StartPosition(), (Vector3{10, 0, 0}));
}

}  // namespace
