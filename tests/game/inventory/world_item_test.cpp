// Flights of world items: their durations, the jump's arc, moving targets, and the ways a flight
// ends early.
#include <gtest/gtest.h>

#include "tests/game/inventory/inventory_fixture.h"
#include "tweening/tween.h"

namespace inventory_test {
namespace {

using corvane::Tweening::Runtime::Tween;

class WorldItemTest : public InventoryTest {
 protected:
  // The getters read through the pointer at each call, so changing the variable moves the target
  // in flight. The variable has to live as long as the flight may read it.
  static WorldItem::PositionGetter At(const Vector3* p) {
    return [p] { return *p; };
  }
  static WorldItem::RotationGetter Facing(const Quaternion* q) {
    return [q] { return *q; };
  }
  static float Duration(const WorldItem::TweenHandle& h) { return h.GetValue()->Duration(); }

  Vector3 target{10, 0, 0};
  Quaternion turn = Quaternion::Euler(0, 90, 0);
  int completed = 0;
};

TEST_F(WorldItemTest, FlightsLastByTheDistanceToTheTarget) {
  struct Case {
    float distance;
    bool jump;
    float seconds;
  };
  // A flight on the spot still lasts 0.2 seconds, jump or not; over 10 units a jump takes a little
  // longer than a straight flight.
  for (const Case& c : {Case{0, false, 0.2f}, Case{0, true, 0.2f}, Case{10, false, 1.0f}, Case{10, true, 1.1f}}) {
    WorldItem* item = NewItem(apple);
    target = {c.distance, 0, 0};
    auto h = c.jump ? item->JumpTo(At(&target), Facing(&turn), Vector3::One()) : item->TweenTo(At(&target), Facing(&turn), Vector3::One());
    EXPECT_NEAR(Duration(h), c.seconds, 1e-6f) << c.distance << (c.jump ? " jump" : " straight");
  }
}

TEST_F(WorldItemTest, AJumpArcsAboveTheMidpointAndLandsOnTheTarget) {
  WorldItem* item = NewItem(apple);
  item->JumpTo(At(&target), Facing(&turn), Vector3::One() * 2, [this] { ++completed; });
  Run(0.55f);  // half of 1.1 s: the control point is 10 above the midpoint
  // With a control point at height 10 the curve is at 2 * 0.5 * 0.5 * 10 = 5 at half time, half
  // the control point's height. The scale goes evenly from 1 to 2, so it is 1.5 here.
  ExpectNear(item->GetTransform().Position(), {5, 5, 0});
  ExpectNear(item->GetTransform().LocalScale(), Vector3::One() * 1.5f);
  EXPECT_EQ(completed, 0);
  Run(0.6f);
  ExpectNear(item->GetTransform().Position(), target);
  ExpectNear(item->GetTransform().LocalScale(), Vector3::One() * 2);
  EXPECT_NEAR(Quaternion::Angle(item->GetTransform().Rotation(), turn), 0.0f, 0.01f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(item->IsFlying());
}

TEST_F(WorldItemTest, AJumpOnTheSpotHasNoHeight) {
  WorldItem* item = NewItem(apple, {1, 2, 3});
  target = {1, 2, 3};
  item->JumpTo(At(&target), Facing(&turn), Vector3::One());
  // Half of the 0.2 second flight, where an arc would be at its highest. The height depends on the
  // distance, so at distance 0 there is none.
  Run(0.1f);
  ExpectNear(item->GetTransform().Position(), target);
}

TEST_F(WorldItemTest, AMovingTargetIsFollowedAndCarriesTheArcWithIt) {
  WorldItem* straight = NewItem(apple);
  WorldItem* jump = NewItem(milk);
  Vector3 jumpTarget{10, 0, 0};
  straight->TweenTo(At(&target), Facing(&turn), Vector3::One(), 1.0f, nullptr);
  jump->JumpTo(At(&jumpTarget), Facing(&turn), Vector3::One(), 1.0f, 1.0f, nullptr);
  Run(0.25f);
  target = {0, 0, 20};
  jumpTarget = {-10, 0, 0};
  Run(0.25f);  // half progress, read against where the targets are now
  // The position is worked out from the start of the flight, not from where the item was a frame
  // ago: half way from (0,0,0) to (0,0,20) is (0,0,10). The jump's arc likewise sits over the new
  // midpoint (-5,0,0).
  ExpectNear(straight->GetTransform().Position(), {0, 0, 10});
  ExpectNear(jump->GetTransform().Position(), {-5, 5, 0});
  Run(0.6f);
  ExpectNear(straight->GetTransform().Position(), target);
  ExpectNear(jump->GetTransform().Position(), jumpTarget);
}

TEST_F(WorldItemTest, DeactivatingInFlightStopsWhereTheItemIsWithoutTheCallback) {
  WorldItem* item = NewItem(apple);
  item->TweenTo(At(&target), Facing(&turn), Vector3::One(), 1.0f, [this] { ++completed; });
  Run(0.5f);
  Vector3 stoppedAt = item->GetTransform().Position();
  ExpectNear(stoppedAt, {5, 0, 0});
  item->GetGameObject()->SetActive(false);
  Run(1.0f);
  // Switching the object on again must not resume the flight, so a full second passes once while
  // off and once while on.
  item->GetGameObject()->SetActive(true);
  Run(1.0f);
  ExpectNear(item->GetTransform().Position(), stoppedAt);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(item->IsFlying());
}

TEST_F(WorldItemTest, AnItemReusedInTheFrameItWasSwitchedOffIsNotCarriedOn) {
  WorldItem* item = NewItem(apple);
  item->TweenTo(At(&target), Facing(&turn), Vector3::One(), 1.0f, [this] { ++completed; });
  Run(0.5f);
  item->GetGameObject()->SetActive(false);  // back to a pool, and handed out again at once
  // No frame runs between off and on, so the flight has to be ended by the deactivation itself; a
  // check made once per frame would find the object active.
  item->GetGameObject()->SetActive(true);
  item->GetTransform().SetPosition({-3, 0, 0});
  Run(1.0f);
  ExpectNear(item->GetTransform().Position(), {-3, 0, 0});
  EXPECT_EQ(completed, 0);
}

TEST_F(WorldItemTest, ANewFlightCancelsTheOldOneSilently) {
  WorldItem* item = NewItem(apple);
  int second = 0;
  item->TweenTo(At(&target), Facing(&turn), Vector3::One(), 1.0f, [this] { ++completed; });
  Run(0.5f);
  Vector3 back{0, 0, 0};
  item->TweenTo(At(&back), Facing(&turn), Vector3::One(), 0.5f, [&second] { ++second; });
  // Long enough for the first flight to have ended as well, 0.5 + 1.5 seconds in all, so its
  // callback would have been counted.
  Run(1.5f);
  ExpectNear(item->GetTransform().Position(), back);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace inventory_test
