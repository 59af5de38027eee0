#include "engine/fields_json.h"
#include "game/characters/route_walker.h"

#include <gtest/gtest.h>

#include "engine/animation/hand_rig.h"
#include "engine/transform.h"
#include "tests/game/characters/store_level.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::Vector3;
using Game::Scripts::Runtime::Characters::RouteWalker;

class RouteWalkerTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    store_level::LoadContent();
    store_level::Build();
  }
  // A route of stops at the given points, authored the way the level authors its own.
  RouteWalker* Route(const std::vector<Vector3>& points) {
    engine::Json stops = engine::Json::array(), children = engine::Json::array();
    for (std::size_t i = 0; i < points.size(); ++i) {
      std::string id = "stop" + std::to_string(i);
      stops.push_back({{"object", id}});
      children.push_back({{"id", id}, {"name", id}, {"position", {points[i].x, points[i].y, points[i].z}}});
    }
    engine::Json route = {{"name", "route"},
                          {"components",
                           {{{"type", "RouteWalker"},
                             {"fields", {{"_shopper", {{"asset", "characters/shopper"}}}, {"_stops", stops}, {"_pauseSeconds", 0.5}}}}}},
                          {"children", children}};
    auto* t = engine::AssetStore::Add(std::make_unique<engine::Template>());
    t->SetSource(route, "route.json");
    return t->Instantiate()->GetComponent<RouteWalker>();
  }
};

// Round the route over both floors: each stop reached in turn, the parcel picked up and put
// down at alternate stops with the hands reaching for it, and round again.
TEST_F(RouteWalkerTest, WalksTheRoundOverBothFloorsPickingUpAndPuttingDownItsParcel) {
  RouteWalker* route = Route({store_level::DOOR, store_level::JUICE_SHELF, store_level::BREAD_SHELF});
  Step();
  engine::GameObject* walker = route->Walker();
  ASSERT_NE(walker, nullptr);
  EXPECT_LT(engine::Vector3::Distance(walker->GetTransform().Position(), store_level::DOOR), 0.1f);  // one frame out
  auto* rig = walker->GetComponent<engine::HandRig>();
  engine::GameObject* parcel = walker->FindChild("Visual")->FindChild("Parcel");
  EXPECT_FALSE(parcel->ActiveSelf());

  std::vector<int> stopsReached;
  bool upstairs = false;
  auto walkTo = [&](int arrivals) {
    for (int frame = 0; frame < 60 * 60 && route->Arrivals() < arrivals; ++frame) {
      Step();
      upstairs = upstairs || walker->GetTransform().Position().y > 3.9f;
    }
    stopsReached.push_back(route->CurrentStop());
    Steps(20);  // the hands' fade (0.3 s) is over, the pause (0.5 s) not yet
  };
  walkTo(1);
  EXPECT_TRUE(route->Carrying());
  EXPECT_TRUE(parcel->ActiveSelf());
  EXPECT_EQ(rig->Weight(), 1.0f);
  EXPECT_LT(engine::Vector3::Distance(rig->LeftPose().hand, parcel->Child(0)->GetTransform().Position()), 0.01f);
  walkTo(2);
  EXPECT_FALSE(route->Carrying());
  EXPECT_FALSE(parcel->ActiveSelf());
  EXPECT_EQ(rig->Weight(), 0.0f);
  walkTo(3);
  walkTo(4);
  EXPECT_EQ(stopsReached, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_TRUE(upstairs);
}

TEST_F(RouteWalkerTest, AnUnreachableStopIsSkipped) {
  RouteWalker* route = Route({store_level::DOOR, {60, 0, 0}, store_level::MILK_SHELF});
  for (int frame = 0; frame < 60 * 20 && route->Arrivals() < 1; ++frame) Step();
  EXPECT_EQ(route->CurrentStop(), 2);
  EXPECT_LT(engine::Vector3::Distance(route->Walker()->GetTransform().Position(), store_level::MILK_SHELF), 0.05f);
  EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 1u);  // AiMovement's: no path
}

}  // namespace
