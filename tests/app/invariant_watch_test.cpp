// The autopilot's run checks the economy invariants once a game minute: a balance that no
// ledger record explains is found at the next check, not before.
#include "app/shopfloor/invariant_watch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/asset_store.h"
#include "mvvm/data_model_property.h"
#include "tests/testing/driver_fixture.h"
#include "tests/testing/repo_content.h"

namespace {
using testing_support::RepoContent;
namespace rt = Game::Scripts::Runtime;

class InvariantWatchTest : public testing_support::DriverTest {};

TEST_F(InvariantWatchTest, ChecksEveryGameMinute) {
  engine::AssetStore::LoadFolder(RepoContent() / "models");
  auto* money = engine::AssetStore::Get<corvane::MVVM::Runtime::DataModelProperty<std::int32_t>>(
      rt::EconomySnapshot::WALLET_BALANCE);
  ASSERT_TRUE(money);
  shopfloor::InvariantWatch watch;
  money->SetValue(15);  // no banknote collected
  double seconds = 0;
  std::string broken;
  while (broken.empty() && seconds < 120) {
    Step();
    seconds += 1.0f / 60.0f;
    broken = watch.AfterFrame(seconds);
  }
  EXPECT_NEAR(seconds, 60.0, 1e-3) << "not found at the first check";
  EXPECT_NE(broken.find("the balance 15 is not opening 0 + collected 0 - spent 0 = 0\n"), std::string::npos) << broken;
  money->SetValue(0);
  for (int frame = 0; frame < 60 * 60; ++frame) {
    Step();
    seconds += 1.0f / 60.0f;
    ASSERT_EQ(watch.AfterFrame(seconds), "") << "at frame " << frame;
  }
}

}  // namespace
