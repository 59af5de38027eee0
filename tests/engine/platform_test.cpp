/*
 * Checks the haptics and analytics services through the records they keep of what was played or
 * sent.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/analytics.h"
#include "engine/platform/haptics.h"
#include "tests/testing/driver_fixture.h"

namespace {

class PlatformTest : public testing_support::DriverTest {};

TEST_F(PlatformTest, HapticsFollowTheGlobalSwitch) {
  engine::Haptics::Play(engine::HapticPreset::LightImpact);
  engine::Haptics::SetEnabled(false);
  engine::Haptics::Play(engine::HapticPreset::Success);
  // The exact list shows that a preset played while disabled is dropped, not kept for later.
  EXPECT_EQ(engine::Haptics::Played(), (std::vector<engine::HapticPreset>{engine::HapticPreset::LightImpact}));
}

TEST_F(PlatformTest, AnalyticsRefusesEventsBeforeStartUpAndWritesJsonLines) {
  EXPECT_FALSE(engine::Analytics::Send("early"));
  int initialized = 0;
  engine::Analytics::Initialized().Add([&] { ++initialized; });
  auto file = driver->DataDir() / "events.jsonl";
  engine::Analytics::WriteTo(file);
  engine::Analytics::Initialize();
  // A second start-up is harmless and does not raise the event again.
  engine::Analytics::Initialize();
  EXPECT_EQ(initialized, 1);
  EXPECT_TRUE(engine::Analytics::Send("level_start", {{"level", 2}}));
  // The early event was refused, not queued, so only this one is stored.
  ASSERT_EQ(engine::Analytics::Events().size(), 1u);
  // Read back while analytics is still running, so Send must already have written the line out.
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  auto j = nlohmann::json::parse(line);
  EXPECT_EQ(j["event"], "level_start");
  EXPECT_EQ(j["params"]["level"], 2);
}

}  // namespace
