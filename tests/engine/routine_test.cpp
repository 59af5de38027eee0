/*
 * Runs coroutines on a host component and steps the driver to see when they resume. StartRoutine
 * runs the body at once up to its first wait, and later parts run inside Step. The calls list
 * records the order.
 */
#include "engine/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/time.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::GameObject;
using engine::Routine;
using engine::Wait;

class Host : public engine::Component {};

class RoutineTest : public testing_support::DriverTest {
 protected:
  std::vector<std::string> calls;
  Host* host = nullptr;
  void SetUp() override {
    DriverTest::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  Routine Child() {
    calls.push_back("child begins");
    co_await Wait::NextFrame();
    calls.push_back("child ends");
  }
  Routine Parent() {
    calls.push_back("parent begins");
    // Awaiting another routine starts it straight away and suspends this one until it ends; both
    // then go on in the same frame.
    co_await Child();
    calls.push_back("parent resumes");
  }
  Routine Unscaled() {
    co_await Wait::UnscaledSeconds(0.25f);
    calls.push_back("unscaled");
  }
  Routine Throws() {
    co_await Wait::NextFrame();
    throw engine::InvalidOperationException("boom");
  }
};

TEST_F(RoutineTest, NestedRoutineResumesItsParentWhenItEnds) {
  host->StartRoutine(Parent());
  EXPECT_EQ(calls, (std::vector<std::string>{"parent begins", "child begins"}));
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes"}));
}

TEST_F(RoutineTest, UnscaledWaitIgnoresTheTimeScale) {
  engine::Time::SetTimeScale(0);
  host->StartRoutine(Unscaled());
  // Two steps give 0.2 s, short of the 0.25 s wait, and the third reaches 0.3 s. A time scale of 0
  // would hold back a scaled wait for good.
  Steps(2, 0.1f);
  EXPECT_TRUE(calls.empty());
  Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"unscaled"}));
}

TEST_F(RoutineTest, InactiveHostRefusesAndFailingRoutineIsLogged) {
  host->GetGameObject()->SetActive(false);
  EXPECT_FALSE(host->StartRoutine(Child()).IsRunning());
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(DriverTest::log.Contains("Coroutine couldn't be started because the the game object 'host' is inactive!"));
  host->GetGameObject()->SetActive(true);
  auto handle = host->StartRoutine(Throws());
  // The exception is thrown inside this step. It is logged and ends the routine without leaving
  // Step.
  Step();
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(DriverTest::log.Contains("boom"));
}

}  // namespace
