#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/interaction/interaction_detector.h"
#include "tests/game/interactions/purchase_fixture.h"

namespace purchase_test {
namespace {

using Game::Scripts::Runtime::Characters::InteractionDetector;

// What one visit of the spot did, frame by frame.
struct Visit {
  std::vector<int> paymentFrames;  // frames at which the balance went down
  bool conserved = true;           // balance + progress stayed the same at every frame
};

class PurchasingSpotTest : public PurchaseTest {
 protected:
  static InteractionDetector* Detector() { return FindComponent<InteractionDetector>("Player"); }
  static bool ShelfShown() { return Find("Milk Shelf")->FindChild("Shelf")->ActiveSelf(); }
  // Stands in the spot's zone (or at x) for frames frames at 60 per second.
  Visit Stay(int frames, float x = 5) {
    PlaceAt(x);
    Visit visit;
    const int total = Balance() + Content()->CurrentProgress();
    int balance = Balance();
    for (int frame = 0; frame < frames; ++frame) {
      driver->Step(1.0f / 60.0f);
      if (Balance() < balance) visit.paymentFrames.push_back(frame);
      balance = Balance();
      if (Balance() + Content()->CurrentProgress() != total) visit.conserved = false;
    }
    return visit;
  }
};

TEST_F(PurchasingSpotTest, TheBranchShowsTheSpotWithItsFullPriceAndTheContentStartsClosed) {
  StartStore();
  EXPECT_TRUE(Spot()->GetGameObject()->ActiveSelf());
  EXPECT_EQ(PriceTag(), "100");
  EXPECT_FALSE(Content()->IsOpened());
  EXPECT_EQ(Content()->ReceiverCount(), 1u);
  EXPECT_FALSE(ShelfShown());
}

// One visit pays min(balance, remaining price) within a second, in notes at least 0.15 s apart
// plus a final one, and never makes or loses money on the way.
TEST_F(PurchasingSpotTest, AVisitPaysWhatTheBalanceCoversInSpacedNotes) {
  struct Case {
    int progress, balance;
    int paid;
    const char* tag;
    bool opens;
  };
  for (const Case& c : {Case{0, 40, 40, "60", false}, Case{60, 500, 40, "0", true}, Case{99, 7, 1, "0", true}}) {
    SCOPED_TRACE(testing::Message() << "progress " << c.progress << ", balance " << c.balance);
    driver.reset();
    StartStore();
    if (c.progress > 0) {
      ASSERT_FALSE(Content()->AddToOpenProgress(c.progress));
    }
    SetBalance(c.balance);
    Visit visit = Stay(120);
    EXPECT_TRUE(visit.conserved);
    EXPECT_EQ(Balance(), c.balance - c.paid);
    EXPECT_EQ(Content()->CurrentProgress(), c.progress + c.paid);
    EXPECT_EQ(Content()->IsOpened(), c.opens);
    EXPECT_EQ(ShelfShown(), c.opens);
    if (c.paid >= 40) {
      EXPECT_GE(visit.paymentFrames.size(), 6u);
      EXPECT_LE(visit.paymentFrames.size(), 7u);
      for (std::size_t i = 1; i + 1 < visit.paymentFrames.size(); ++i)
        EXPECT_GE(visit.paymentFrames[i] - visit.paymentFrames[i - 1], 9) << "note " << i;
      EXPECT_LE(visit.paymentFrames.back(), 61);
    }
    // An open content's spot hides and is forgotten; a closed one stays, showing what is left.
    EXPECT_EQ(Spot()->GetGameObject()->ActiveSelf(), !c.opens);
    EXPECT_EQ(Detector()->IsRegistered(Spot()), !c.opens);
    if (!c.opens) {
      EXPECT_EQ(PriceTag(), c.tag);
    }
    EXPECT_FALSE(Spot()->IsPurchasing());
  }
}

TEST_F(PurchasingSpotTest, TheContentOpensWhenTheNoteThatCompletesThePriceArrives) {
  StartStore();
  ASSERT_FALSE(Content()->AddToOpenProgress(60));
  SetBalance(500);
  int opens = 0;
  Content()->onOpen().Add([&opens] { ++opens; });
  PlaceAt(5);
  int paidInFull = -1, opened = -1;
  std::vector<std::string> tagsPaidInFull;  // the price tag on the frames the last notes fly
  for (int frame = 0; frame < 120 && opened < 0; ++frame) {
    driver->Step(1.0f / 60.0f);
    if (paidInFull < 0 && Content()->CurrentProgress() == 100) paidInFull = frame;
    if (opens > 0) opened = frame;
    if (paidInFull >= 0 && opened < 0) tagsPaidInFull.push_back(PriceTag());
  }
  ASSERT_GE(paidInFull, 0);
  EXPECT_GT(opened, paidInFull);
  // With nothing left to pay no tag reads "0": it is gone until the spot hides.
  EXPECT_EQ(tagsPaidInFull, std::vector<std::string>(tagsPaidInFull.size(), "(no price tag)"));
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(Balance(), 460);
  Stay(60);
  EXPECT_EQ(opens, 1);
}

TEST_F(PurchasingSpotTest, LeavingHalfWayKeepsWhatWasPaidAndComingBackFinishesThePurchase) {
  StartStore();
  SetBalance(100);
  Visit first = Stay(30);
  const int paid = Content()->CurrentProgress();
  EXPECT_GT(paid, 0);
  EXPECT_LT(paid, 100);
  Visit away = Stay(60, -5);
  EXPECT_TRUE(away.paymentFrames.empty());
  EXPECT_EQ(Content()->CurrentProgress(), paid);
  EXPECT_EQ(PriceTag(), std::to_string(100 - paid));
  Visit second = Stay(120);
  // Over the whole purchase: balance before = balance after + progress added.
  EXPECT_TRUE(first.conserved && away.conserved && second.conserved);
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(Content()->CurrentProgress(), 100);
  EXPECT_TRUE(Content()->IsOpened());
  EXPECT_TRUE(ShelfShown());
}

TEST_F(PurchasingSpotTest, ABalanceOfZeroOrANonPlayerDoesNotStartTheSpot) {
  StartStore();
  Stay(60);
  EXPECT_TRUE(Detector()->IsRegistered(Spot()));
  EXPECT_FALSE(Detector()->IsActive(Spot()));
  EXPECT_EQ(Content()->CurrentProgress(), 0);

  SetBalance(50);
  engine::GameObject* other = engine::GameObject::Create("customer");
  auto* customer = other->AddComponent<Game::Scripts::Runtime::Character>();
  EXPECT_FALSE(Spot()->IsCanInteract(customer));
  EXPECT_TRUE(Spot()->IsCanInteract(Player()));
  EXPECT_FALSE(Spot()->IsCanInteract(nullptr));
}

TEST_F(PurchasingSpotTest, APartialPaymentSurvivesSaveAndRestart) {
  StartStore();
  SetBalance(40);
  Stay(120);
  ASSERT_EQ(Content()->CurrentProgress(), 40);
  SaveAll();
  Restart();
  EXPECT_EQ(Content()->CurrentProgress(), 40);
  EXPECT_FALSE(Content()->IsOpened());
  EXPECT_TRUE(Spot()->GetGameObject()->ActiveSelf());
  EXPECT_EQ(PriceTag(), "60");
  EXPECT_FALSE(ShelfShown());

  SetBalance(60);
  Stay(120);
  ASSERT_TRUE(Content()->IsOpened());
  SaveAll();
  Restart();
  // Bought: the spot stays hidden and the shelf is on from the start.
  EXPECT_TRUE(Content()->IsOpened());
  EXPECT_FALSE(Spot()->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Spot()->Counter(), nullptr);
  EXPECT_TRUE(ShelfShown());
}

}  // namespace
}  // namespace purchase_test
