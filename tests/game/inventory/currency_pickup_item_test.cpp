/*
 * Checks how much a currency note is worth and that taking its reward adds that amount to the
 * balance behind its container. The amount is either set by hand or the template's default, and
 * activating a note again brings the default back. The loaded texts give a balance of 10 and a
 * default of 3.
 */
#include <gtest/gtest.h>

#include "engine/asset_store.h"
#include "engine/template.h"
#include "game/inventory/currency_pickup_item.h"
#include "mvvm/members/properties.h"
#include "tests/game/inventory/inventory_fixture.h"

namespace inventory_test {
namespace {

const char* const WALLET = R"({"assets": [
  {"id": "balance", "type": "IntProperty", "fields": {"guid": "balance", "value": 10}},
  {"id": "wallet", "type": "CurrencyContainer", "fields": {"currency": {"asset": "balance"}}}]})";
const char* const NOTE = R"({"template": {"id": "note", "object": {"name": "Note", "components": [
  {"type": "WorldItem"},
  {"type": "CurrencyPickupItem", "fields": {"_currencyContainer": {"asset": "wallet"}, "_defaultAmount": 3}}]}}})";

class CurrencyPickupItemTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    engine::AssetStore::LoadTexts({{"wallet.json", WALLET}, {"note.json", NOTE}});
  }
  // Under an inactive parent the note is created without being activated, which lets a test set
  // its amount first.
  static CurrencyPickupItem* NewNote(GameObject* parent = nullptr) {
    return engine::AssetStore::Get<engine::Template>("note")->Instantiate(parent)->GetComponent<CurrencyPickupItem>();
  }
  static int Balance() { return engine::AssetStore::Get<corvane::MVVM::Runtime::Members::IntProperty>("balance")->Value(); }
};

TEST_F(CurrencyPickupItemTest, AnAmountGivenBeforeTheFirstActivationIsKeptAndReuseStartsAtTheDefault) {
  EXPECT_EQ(NewNote()->ItemAmountValue(), 3);

  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  CurrencyPickupItem* note = NewNote(hidden);
  note->SetAmountValue(5);
  hidden->SetActive(true);
  // The first activation must keep the 5; the next must drop it, so a reused note does not carry
  // its last amount along.
  EXPECT_EQ(note->ItemAmountValue(), 5);
  note->GetGameObject()->SetActive(false);  // back to its pool
  note->GetGameObject()->SetActive(true);
  EXPECT_EQ(note->ItemAmountValue(), 3);
}

TEST_F(CurrencyPickupItemTest, TakingTheRewardAddsTheAmountToTheBalance) {
  CurrencyPickupItem* note = NewNote();
  note->SetAmountValue(7);
  note->TakeReward();
  EXPECT_EQ(Balance(), 17);
  // 10 + 7 gave 17. The same note pays again, now with the default: 17 + 3 = 20.
  note->ResetDefaultAmountValue();
  note->TakeReward();
  EXPECT_EQ(Balance(), 20);

  // Added by hand instead of from the template, so no container is assigned and the call has to
  // throw.
  CurrencyPickupItem* orphan = GameObject::Create("orphan")->AddComponent<CurrencyPickupItem>();
  EXPECT_THROW(orphan->TakeReward(), engine::NullReferenceException);
}

}  // namespace
}  // namespace inventory_test
