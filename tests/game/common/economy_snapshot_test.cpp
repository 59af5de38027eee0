// The economy snapshot reads the wallet's balance and counts what the active objects of every
// loaded scene, the persistent one included, hold through the economy contracts.
#include "game/common/economy_snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/asset_store.h"
#include "engine/exceptions.h"
#include "engine/game_object.h"
#include "game/common/economy_holdings.h"
#include "mvvm/data_model_property.h"
#include "tests/testing/driver_fixture.h"
#include "tests/testing/repo_content.h"

namespace {
namespace rt = Game::Scripts::Runtime;
using rt::EconomySnapshot;

using testing_support::RepoContent;

// Pile, Shopper and Shelf each implement one economy contract with a plain field, so a test sets
// exactly what the snapshot should find.
class Pile : public engine::Component, public rt::IEconomyCashPile {
 public:
  std::int64_t cash = 0;
  std::int64_t CashLeft() const override { return cash; }
};
class Shopper : public engine::Component, public rt::IEconomyCustomer {
 public:
  double enteredAt = 0;
  double EnteredAt() const override { return enteredAt; }
};
class Shelf : public engine::Component, public rt::IEconomyShelf {
 public:
  std::int64_t goods = 0;
  std::int64_t GoodsOnShelf() const override { return goods; }
};

class EconomySnapshotTest : public testing_support::DriverTest {};

TEST_F(EconomySnapshotTest, ReadsTheBalanceAndCountsOnlyActiveHoldings) {
  engine::AssetStore::LoadFolder(RepoContent() / "models");
  // The lookup uses the snapshot's own constant, so the test writes the same property that Take
  // reads.
  auto* money =
      engine::AssetStore::Get<corvane::MVVM::Runtime::DataModelProperty<std::int32_t>>(EconomySnapshot::WALLET_BALANCE);
  ASSERT_TRUE(money);
  money->SetValue(42);

  engine::GameObject* desk = engine::GameObject::Create("Desk");
  desk->AddComponent<Pile>()->cash = 7;
  engine::GameObject* closedDesk = engine::GameObject::Create("Closed desk");
  closedDesk->AddComponent<Pile>()->cash = 100;
  // If inactive objects counted, the cash on piles would be 107 instead of 7.
  closedDesk->SetActive(false);
  // The shelf sits under a parent, so the count has to reach below the root objects.
  engine::GameObject* shelf = engine::GameObject::Create("Shelf", engine::GameObject::Create("Floor"));
  shelf->AddComponent<Shelf>()->goods = 4;
  engine::GameObject::Create("Shopper")->AddComponent<Shopper>()->enteredAt = 0.75;
  engine::GameObject* pooled = engine::GameObject::Create("Pooled shopper");
  pooled->AddComponent<Shopper>();  // in since 0 s, but back in its pool
  // Counting this one would make three customers, the oldest of them inside for 1.0 s instead of
  // 0.75.
  pooled->SetActive(false);
  engine::GameObject* kept = engine::GameObject::Create("Kept shopper");
  kept->AddComponent<Shopper>()->enteredAt = 0.25;
  // Moves the shopper out of the scene it was created in and into the persistent one, which has to
  // be counted too.
  engine::GameObject::DontDestroyOnLoad(kept);
  // Sixty steps make 1 s of game time, which puts both entry times, 0.25 and 0.75, in the past.
  Steps(60);

  EconomySnapshot s = EconomySnapshot::Take();
  EXPECT_EQ(s.balance, 42);
  EXPECT_EQ(s.cashOnPiles, 7);
  // The active shopper and the kept one; their visits are 1.0 - 0.75 = 0.25 s and 1.0 - 0.25 =
  // 0.75 s.
  EXPECT_EQ(s.customersInside, 2);
  EXPECT_NEAR(s.oldestInside, 0.75, 1e-4);  // the kept shopper, in since 0.25 s
  EXPECT_EQ(s.goodsOnShelves, 4);
  EXPECT_NEAR(s.second, 1.0, 1e-4);
}

// No models are loaded here, so Take has no balance to read and must throw an error that names the
// missing property.
TEST_F(EconomySnapshotTest, AContentWithoutTheWalletIsNamed) {
  try {
    (void)EconomySnapshot::Take();
    FAIL() << "no error";
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_STREQ(
        e.what(),
        "EconomySnapshot: the balance 'WalletModel.Money' (a whole-number property of the wallet model) is not "
        "in the content");
  }
}

}  // namespace
