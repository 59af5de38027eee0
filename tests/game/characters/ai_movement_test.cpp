/*
 * Walks shoppers through a small store built in code and checks where they go, what they report
 * and which animation targets they set. Each test builds the store's navigation surface, spawns a
 * walker, gives it a destination and steps frames until a callback or a state change. Content has
 * to be loaded before the store is built, and extra floors have to be added before the build to be
 * part of it. Crossings between the floors are watched through the agent's off-mesh link state,
 * while arrivals are counted so that a repeated or stale callback shows up.
 */
#include "game/characters/ai_movement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/off_mesh_link.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/characters/animations_controller.h"
#include "game/characters/path_link_node.h"
#include "tests/game/characters/store_level.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::Vector3;
using Game::Scripts::Runtime::Character;
using Game::Scripts::Runtime::Characters::AiMovement;
using Game::Scripts::Runtime::Characters::AnimationsController;
using Game::Scripts::Runtime::PathFinding::PathLinkNode;

class AiMovementTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    store_level::LoadContent();
  }
  // Called by each test and not by SetUp, so that a test can add its own floors first.
  void BuildStore() { surface = store_level::Build(); }

  // Bundles the object with the two modules the tests read. The pointers are not owned and must
  // not be used after the object is destroyed.
  struct Walker {
    engine::GameObject* go;
    AiMovement* movement;
    AnimationsController* animations;
    Vector3 Position() const { return go->GetTransform().Position(); }
  };
  Walker Spawn(const Vector3& at) {
    engine::GameObject* go = store_level::Shopper(at);
    auto* character = go->GetComponent<Character>();
    return {go, character->GetModule<AiMovement>(), character->GetModule<AnimationsController>()};
  }
  // Steps frames until done() or the limit; returns the frames stepped.
  template <class F>
  int StepUntil(F done, int limit, float dt = 1.0f / 60.0f) {
    // The condition is checked before each frame, so the result is 0 when it already holds.
    // Running into the limit does not fail the test: callers have to check the outcome themselves.
    int n = 0;
    while (!done() && n < limit) {
      Step(dt);
      ++n;
    }
    return n;
  }
  PathLinkNode* Staircase() const {
    // Returns the first live link that is a path node. Links of other kinds fail the cast and are
    // passed over.
    for (engine::OffMeshLink* link : engine::OffMeshLink::Live())
      if (auto* node = dynamic_cast<PathLinkNode*>(link)) return node;
    return nullptr;
  }
  // Distance from p to the spline, by dense sampling.
  static float DistanceToPath(const engine::SplinePath& path, const Vector3& p) {
    // The 2001 samples can only overstate the distance, by at most half their spacing. On a path 8
    // units long they are 0.004 apart, so the error stays within 0.002, below the tolerances used
    // here.
    float best = 1e9f;
    for (int i = 0; i <= 2000; ++i) best = std::min(best, Vector3::Distance(path.PointAtNormalizedDistance(i / 2000.0f), p));
    return best;
  }

  engine::NavMeshSurface* surface = nullptr;
};

TEST_F(AiMovementTest, WalksFromTheDoorToEveryShelfOnEitherFloorAndReportsArrivalOnce) {
  BuildStore();
  struct Case {
    const char* shelf;
    Vector3 at;
  };
  for (const Case& c : {Case{"apple", store_level::APPLE_SHELF}, Case{"milk", store_level::MILK_SHELF},
                        Case{"juice", store_level::JUICE_SHELF}, Case{"bread (upper floor)", store_level::BREAD_SHELF}}) {
    SCOPED_TRACE(c.shelf);
    Walker w = Spawn(store_level::DOOR);
    int arrivals = 0;
    ASSERT_TRUE(w.movement->SetDestination(c.at, [&] { ++arrivals; }));
    // The limit is 3600 frames, a minute of game time at 60 frames a second. If it runs out, the
    // arrival count below fails.
    StepUntil([&] { return arrivals > 0; }, 60 * 60);
    // The extra half second gives a second, unwanted callback time to arrive before the count is
    // checked.
    Steps(30);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(w.movement->IsMovement());
    EXPECT_LT(Vector3::Distance(w.Position(), c.at), 0.05f);
    EXPECT_EQ(w.animations->MovementValue().AwaitValue(), 0.0f);
    // Each case starts from the same door, so the last walker is removed before the next one
    // spawns there.
    engine::GameObject::Destroy(w.go);
  }
}

TEST_F(AiMovementTest, TheStaircaseIsWalkedAlongItsSplineEitherWayWithTheStairsValueUp) {
  BuildStore();
  PathLinkNode* stairs = Staircase();
  ASSERT_NE(stairs, nullptr);
  const engine::SplinePath& path = *stairs->Path();
  struct Case {
    const char* name;
    Vector3 from, to;
    // The end of the stairs where the crossing has to begin, which differs with the direction
    // walked.
    Vector3 crossingStart;
  };
  for (const Case& c : {Case{"up", {13, 0, 0}, {20, 4, 0}, store_level::STAIRS_BOTTOM},
                        Case{"down, entered from the far end", {20, 4, 0}, {13, 0, 0}, store_level::STAIRS_TOP}}) {
    SCOPED_TRACE(c.name);
    Walker w = Spawn(c.from);
    int arrivals = 0;
    ASSERT_TRUE(w.movement->SetDestination(c.to, [&] { ++arrivals; }));
    engine::NavMeshAgent* agent = w.movement->Agent();
    StepUntil([&] { return agent->IsOnOffMeshLink(); }, 60 * 10);
    ASSERT_TRUE(agent->IsOnOffMeshLink());
    EXPECT_LT(Vector3::Distance(w.Position(), c.crossingStart), 0.45f);
    int crossingFrames = 0;
    float worst = 0;
    bool stairsUp = true;
    while (agent->IsOnOffMeshLink() && crossingFrames < 60 * 10) {
      Step();
      ++crossingFrames;
      // The state is checked again because the step may have ended the crossing. On that frame the
      // walker may have left the spline and the stairs target may already be down, so it must not
      // be sampled.
      if (agent->IsOnOffMeshLink()) {
        worst = std::max(worst, DistanceToPath(path, w.Position()));
        stairsUp = stairsUp && w.animations->StairsValue().AwaitValue() == 1.0f;
      }
    }
    EXPECT_LT(worst, 0.01f) << "a sampled position left the spline";
    EXPECT_TRUE(stairsUp);
    // The crossing has to run at the agent's full speed. A 9 unit path at 3 units a second would
    // take 3 s, or 180 frames, and the tolerance allows two and a half frames either way.
    EXPECT_NEAR(crossingFrames / 60.0f, path.Length() / agent->MaxSpeed(), 2.5f / 60.0f);
    // This is the target and not the smoothed value, so it can be checked as soon as the crossing
    // ends.
    EXPECT_EQ(w.animations->StairsValue().AwaitValue(), 0.0f);
    StepUntil([&] { return arrivals > 0; }, 60 * 10);
    Steps(10);
    EXPECT_EQ(arrivals, 1);
    EXPECT_LT(Vector3::Distance(w.Position(), c.to), 0.05f);
    engine::GameObject::Destroy(w.go);
  }
}

TEST_F(AiMovementTest, TheFloorHoleIsAStraightGlideDownOneWayOnly) {
  BuildStore();
  Walker w = Spawn({-2, 4, 0});
  int arrivals = 0;
  ASSERT_TRUE(w.movement->SetDestination({-8, 0, 0}, [&] { ++arrivals; }));
  engine::NavMeshAgent* agent = w.movement->Agent();
  StepUntil([&] { return agent->IsOnOffMeshLink(); }, 60 * 10);
  ASSERT_TRUE(agent->IsOnOffMeshLink());
  float maxSpeed = agent->MaxSpeed();
  while (agent->IsOnOffMeshLink()) {
    // The walker's x has to stay by the hole for the whole crossing, which shows that it goes down
    // there and not along the staircase.
    EXPECT_NEAR(w.Position().x, -4, 0.45f);
    EXPECT_NEAR(w.animations->MovementValue().AwaitValue(), maxSpeed / 3.0f, 1e-5f);  // the template's 3 u/s
    Step();
  }
  StepUntil([&] { return arrivals > 0; }, 60 * 10);
  EXPECT_EQ(arrivals, 1);
  EXPECT_LT(Vector3::Distance(w.Position(), {-8, 0, 0}), 0.05f);
  // Back up through the hole is no way: the path goes round by the staircase.
  ASSERT_TRUE(w.movement->SetDestination({-2, 4, 0}, nullptr));
  // Latched inside the stepping condition, which runs before every frame, because the walker only
  // passes the top of the stairs on its way.
  bool sawStairsTop = false;
  StepUntil(
      [&] {
        sawStairsTop = sawStairsTop || Vector3::Distance(w.Position(), store_level::STAIRS_TOP) < 0.5f;
        // No callback was given for this walk, so its end is read from the movement state.
        return !w.movement->IsMovement();
      },
      60 * 60);
  EXPECT_TRUE(sawStairsTop);
}

TEST_F(AiMovementTest, ANewDestinationMidWalkReplacesTheOldOneAndItsCallback) {
  BuildStore();
  Walker w = Spawn(store_level::DOOR);
  int first = 0, second = 0;
  ASSERT_TRUE(w.movement->SetDestination(store_level::JUICE_SHELF, [&] { ++first; }));
  // One second of walking puts the shopper on its way to the juice shelf before the order changes.
  Steps(60);
  ASSERT_TRUE(w.movement->SetDestination(store_level::APPLE_SHELF, [&] { ++second; }));
  StepUntil([&] { return second > 0; }, 60 * 30);
  // Ten more seconds leave the replaced callback time to fire if it were still held.
  Steps(60 * 10);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_LT(Vector3::Distance(w.Position(), store_level::APPLE_SHELF), 0.05f);
}

TEST_F(AiMovementTest, ANewDestinationDuringACrossingIsWalkedFromTheLinksFarSide) {
  BuildStore();
  Walker w = Spawn({13, 0, 0});
  int arrivals = 0;
  ASSERT_TRUE(w.movement->SetDestination({20, 4, 0}, nullptr));
  engine::NavMeshAgent* agent = w.movement->Agent();
  StepUntil([&] { return agent->IsOnOffMeshLink(); }, 60 * 10);
  // A third of a second into the crossing, the walker is on the stairs and away from both ends.
  Steps(20);
  ASSERT_TRUE(agent->IsOnOffMeshLink());
  ASSERT_TRUE(w.movement->SetDestination(store_level::BREAD_SHELF, [&] { ++arrivals; }));
  float worst = 0;
  while (agent->IsOnOffMeshLink()) {
    Step();
    // Unlike the staircase test, this also measures the frame on which the crossing ends, hence
    // the wider tolerance of 0.05 below.
    worst = std::max(worst, DistanceToPath(*Staircase()->Path(), w.Position()));
  }
  // The new destination must not cut the crossing short: the walker first comes off at the top,
  // then heads for the shelf.
  EXPECT_LT(Vector3::Distance(w.Position(), store_level::STAIRS_TOP), 0.05f);
  EXPECT_LT(worst, 0.05f);
  StepUntil([&] { return arrivals > 0; }, 60 * 30);
  EXPECT_EQ(arrivals, 1);
  EXPECT_LT(Vector3::Distance(w.Position(), store_level::BREAD_SHELF), 0.05f);
}

TEST_F(AiMovementTest, AnUnreachableDestinationIsReportedAndNothingWaitsForIt) {
  // It has to exist before the store is built to get a walkable surface. Its centre is at 9.9 and
  // it is 0.2 thick, so its top is at height 10, where the second case aims.
  store_level::Floor("Roof", {0, 9.9f, 0.5f}, {6, 0.2f, 3});  // a platform no link reaches
  BuildStore();
  struct Case {
    const char* name;
    Vector3 to;
  };
  for (const Case& c : {Case{"off the mesh", {60, 0, 0}}, Case{"on an unconnected platform", {0, 10, 0}}}) {
    SCOPED_TRACE(c.name);
    Walker w = Spawn(store_level::DOOR);
    // Cleared for each case so that exactly one warning is counted per refused destination.
    log.Clear();
    int arrivals = 0;
    EXPECT_FALSE(w.movement->SetDestination(c.to, [&] { ++arrivals; }));
    EXPECT_FALSE(w.movement->IsMovement());
    ASSERT_EQ(log.Texts(engine::LogType::Warning).size(), 1u);
    // A result of 0 from rfind with start position 0 means that the text begins with this prefix.
    // The end of the message, which depends on the case, is left open.
    EXPECT_EQ(log.Texts(engine::LogType::Warning)[0].rfind("AiMovement: no path from (-13.00, 0.00, 0.00) to", 0), 0u);
    Steps(60);
    EXPECT_EQ(arrivals, 0);
    // Compared exactly: a refused destination must not move the walker at all, even after a second
    // of frames.
    EXPECT_EQ(w.Position(), store_level::DOOR);
    engine::GameObject::Destroy(w.go);
  }
}

// The walking value is the agent's speed relative to the speed that maps to 1, whatever the
// frame rate.
TEST_F(AiMovementTest, TheWalkingTargetIsTheSpeedOverTheRequiredSpeedAtAnyFrameRate) {
  BuildStore();
  struct Case {
    float speed;
    float fps;
    float expected;
  };
  // With 3 units a second mapping to 1, a speed of 1.5 gives 0.5. Five frames last about 0.17 s at
  // 30 fps but 0.035 s at 144, and the target must be the same.
  for (const Case& c : {Case{1.5f, 60, 0.5f}, Case{1.5f, 30, 0.5f}, Case{1.5f, 144, 0.5f}, Case{3, 60, 1}}) {
    SCOPED_TRACE(testing::Message() << c.speed << " u/s at " << c.fps << " fps");
    Walker w = Spawn(store_level::DOOR);
    w.movement->Agent()->SetMaxSpeed(c.speed);
    ASSERT_TRUE(w.movement->SetDestination(store_level::JUICE_SHELF, nullptr));
    Steps(5, 1.0f / c.fps);
    EXPECT_NEAR(w.animations->MovementValue().AwaitValue(), c.expected, 1e-4f);
    engine::GameObject::Destroy(w.go);
  }
}

TEST_F(AiMovementTest, SmoothMoveToPointGlidesAtMaximumSpeedAndReportsOnce) {
  BuildStore();
  Walker w = Spawn({0, 0, 0});
  // The agent's own steering is switched off first, so that the glide alone moves the character.
  w.movement->SetActiveAI(false);
  int done = 0;
  float duration = w.movement->SmoothMoveToPoint({3, 0, 0}, [&] { ++done; });
  EXPECT_FLOAT_EQ(duration, 1.0f);  // 3 units at 3 u/s
  EXPECT_FLOAT_EQ(w.animations->MovementValue().AwaitValue(), 1.0f);
  Steps(30);
  // Half of the one second glide covers 1.5 of the 3 units. The tolerance is a little over one
  // frame's travel, 0.05.
  EXPECT_NEAR(w.Position().x, 1.5f, 0.06f);
  // That makes 70 frames for a glide of 60, enough to see it end and not report twice.
  Steps(40);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(w.Position(), (Vector3{3, 0, 0}));
  EXPECT_EQ(w.animations->MovementValue().AwaitValue(), 0.0f);
  // The character turned toward where it glided.
  EXPECT_GT(w.go->GetTransform().Forward().x, 0.9f);
}

TEST_F(AiMovementTest, WithoutAnAgentTheModuleNamesWhatIsMissing) {
  auto* go = engine::GameObject::Create("Cashier");
  // The module is added before the character, whose waking initialises it. The failure reaches the
  // test through the log and not as a thrown exception.
  go->AddComponent<AiMovement>();
  go->AddComponent<Character>();  // initialises its modules as it wakes
  std::vector<std::string> errors = log.Texts(engine::LogType::Exception);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("AiMovement on \"Cashier\" needs a NavMeshAgent on the same object"), std::string::npos)
      << errors[0];
}

}  // namespace
