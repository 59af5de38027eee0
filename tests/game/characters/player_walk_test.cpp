// The player fed a recorded stick track for 10 s of game time, over a ledge onto a lower floor.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/characters/player_fixture.h"

namespace {
using engine::Vector2;
using engine::Vector3;
using namespace player_testing;

struct Segment {
  float seconds;
  Vector2 stick;
};

TEST_F(PlayerTest, ARecordedTenSecondWalkEndsWhereTheTrackSays) {
  // A raised floor (top y = 1) from x = -6 to 1, then the ground floor (top y = 0) to x = 30.
  Floor("platform", {-2.5f, 0.5f, 0}, {7, 1, 4});
  Floor("ground", {10, -0.5f, 0}, {40, 1, 4});
  MakePlayer({0, 1, 0});
  // Right at full stick, a pause, back left diagonally (0.71 of full speed), stick straight up
  // (no walk), then down-right at full length; 600 frames of 1/60 s.
  const std::vector<Segment> track = {
      {2, {1, 0}}, {1, {0, 0}}, {1.5f, {-0.5f, 0.5f}}, {1, {0, 1}}, {4.5f, {0.8f, -0.6f}}};
  const float dt = 1.0f / 60.0f;
  float lowest = 10;
  for (const Segment& s : track) {
    stick->Hold(s.stick);
    for (int frame = 0; frame < static_cast<int>(s.seconds * 60 + 0.5f); ++frame) {
      Step(dt);
      Vector3 p = Position();
      EXPECT_NEAR(p.z, 0, 1e-4) << "left the plane at x = " << p.x;
      float floorTop = p.x < 1 - 0.3f ? 1.0f : 0.0f;  // the capsule's radius beyond the edge
      EXPECT_GT(p.y, floorTop - 0.06f) << "sank through the floor at x = " << p.x;
      lowest = std::min(lowest, p.y);
    }
  }
  // 4 * (2 - 1.5 * 0.7071 + 4.5) = 21.757: the walk back left stays on the ground floor.
  EXPECT_NEAR(Position().x, 21.757f, 0.05f);
  EXPECT_NEAR(Position().y, 0, 0.06f);
  EXPECT_TRUE(movement->IsOnGround());
  EXPECT_LT(lowest, 0.06f);  // it did come down from the ledge
}

}  // namespace
