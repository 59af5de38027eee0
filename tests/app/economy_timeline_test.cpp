// The run's economy timeline: a row at 0 and one every ten game seconds with the balance of
// that moment, also when the frames' float deltas add up a hair below a multiple of ten.
#include "app/shopfloor/economy_timeline.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/asset_store.h"
#include "game/common/economy_snapshot.h"
#include "mvvm/data_model_property.h"
#include "tests/testing/driver_fixture.h"
#include "tests/testing/repo_content.h"

namespace {
using testing_support::RepoContent;
namespace game_rt = Game::Scripts::Runtime;
using shopfloor::EconomyTimeline;

class EconomyTimelineTest : public testing_support::DriverTest {};

TEST_F(EconomyTimelineTest, ARowEveryTenGameSecondsWithTheBalanceOfThatMoment) {
  EXPECT_FALSE(EconomyTimeline::ContentHasBalance());
  EXPECT_THROW(EconomyTimeline(), std::exception);
  engine::AssetStore::LoadFolder(RepoContent() / "models");
  auto* money = engine::AssetStore::Get<corvane::MVVM::Runtime::DataModelProperty<std::int32_t>>(
      game_rt::EconomySnapshot::WALLET_BALANCE);
  ASSERT_TRUE(money);
  ASSERT_TRUE(EconomyTimeline::ContentHasBalance());
  money->SetValue(5);
  EconomyTimeline timeline;
  // Sixtieths of a second in float: 600 of them fall short of 10 by a rounding error.
  float seconds = 0;
  for (int frame = 1; frame <= 60 * 25; ++frame) {
    Step();
    seconds += 1.0f / 60.0f;
    if (frame == 60 * 10 - 1) money->SetValue(40);  // the last frame before the row at 10
    if (frame == 60 * 10 + 1) money->SetValue(90);  // after it
    timeline.AfterFrame(seconds);
    if (frame == 60 * 10) {
      ASSERT_EQ(timeline.Rows().size(), 2u) << "no row at " << seconds;
    }
  }
  const auto& rows = timeline.Rows();
  ASSERT_EQ(rows.size(), 3u);
  const double expectedSeconds[] = {0, 10, 20};
  const std::int64_t expectedBalance[] = {5, 40, 90};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].second, expectedSeconds[i]) << i;
    EXPECT_EQ(rows[i].balance, expectedBalance[i]) << i;
    EXPECT_EQ(rows[i].customersInside, 0) << i;
  }
}

}  // namespace
