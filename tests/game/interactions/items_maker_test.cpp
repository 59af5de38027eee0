/*
 * Runs a maker that takes one item from each input tray, waits its duration and puts one item on
 * the output tray. The inputs leave their trays when a cycle starts, so a running cycle stands for
 * goods that no stockpile counts. After LoadDefault or TryLoad the maker reacts to changes of its
 * trays at once; before that it ignores them. Most tests call Build, fill the trays, load the
 * maker and then run time to just before and just after the end of a cycle.
 */
#include <gtest/gtest.h>

#include "game/interactions/creatable_items_container.h"
#include "game/interactions/items_maker.h"
#include "game/saving/item_maker_save.h"
#include "game/saving/start_items_pack_save.h"
#include "engine/type_registration.h"
#include "saving/binder/codec.h"
#include "tests/game/interactions/interactions_fixture.h"

namespace interactions_test {

// Registered by name so that the JSON in Build can create the component from its type string.
ENGINE_REGISTER_TYPE(RecordingFeedback, "RecordingFeedback");

namespace {

using corvane::Saving::Runtime::Value;
using Game::Scripts::Runtime::Interactions::CreatableItemsContainer;
using Game::Scripts::Runtime::Interactions::ItemMakerSave;
using Game::Scripts::Runtime::Interactions::ItemsContainer;
using Game::Scripts::Runtime::Interactions::ItemsMaker;

// A press at x = 0: input trays "apples" (x -1.5) and, with two inputs, "milks" (x -3), the
// output tray "juice" (x 1.5) of capacity outputs, and the maker (3 s) with a recording feedback.
class ItemsMakerTest : public InteractionsTest {
 protected:
  // The maker refers to its trays by id and component, so the ids in inputs and in children must
  // match. The trays are children of the press and their x values are relative to it.
  void Build(bool twoInputs, int outputs = 6) {
    std::string inputs = R"({"object": "apples", "component": "ItemsContainer"})";
    if (twoInputs) inputs += R"(, {"object": "milks", "component": "ItemsContainer"})";
    std::string children = Fixture("apples", -1.5f, 6, Putter("apples", "test/Items.Apple")) + ", " +
                           Fixture("juice", 1.5f, outputs, Creatable("CreatableItemsContainer", "juice", "test/Items.Milk"));
    if (twoInputs) children += ", " + Fixture("milks", -3, 6, Putter("milks", "test/Items.Milk"));
    GameObject* root = Place(R"({"name": "Press", "components": [
      {"type": "ItemsMaker", "fields": {"_guid": "press", "_makingDuration": 3, "_moveOutPoint": {"object": "intake"},
        "_inputContainers": [)" + inputs + R"(], "_outputContainer": {"object": "juice", "component": "CreatableItemsContainer"}}},
      {"type": "RecordingFeedback"}],
      "children": [{"id": "intake", "name": "Intake", "position": [0, 1.5, 1]}, )" + children + "]}");
    maker = root->GetComponent<ItemsMaker>();
    feedback = root->GetComponent<RecordingFeedback>();
    apples = Find(root, "apples")->GetComponent<inv::Stockpile>();
    output = Find(root, "juice")->GetComponent<inv::Stockpile>();
    // With one input, milks stays null and must not be used.
    if (twoInputs) milks = Find(root, "milks")->GetComponent<inv::Stockpile>();
  }
  // Looks at direct children only and returns null if none has the name. The parent keeps
  // ownership of the result.
  static GameObject* Find(GameObject* root, const std::string& name) {
    for (const auto& child : root->Children())
      if (child->Name() == name) return child.get();
    return nullptr;
  }

  // Borrowed pointers into the object tree, set by Build. They are null in the tests that place
  // their own root.
  ItemsMaker* maker = nullptr;
  RecordingFeedback* feedback = nullptr;
  inv::Stockpile* apples = nullptr;
  inv::Stockpile* milks = nullptr;
  inv::Stockpile* output = nullptr;
};

TEST_F(ItemsMakerTest, TwoInputsOneEmptyWaitsThenACycleTakesOneOfEach) {
  Build(true);
  Fill(apples, apple, 3);
  maker->LoadDefault();
  // Three apples are not enough: every input has to hold an item before a cycle starts.
  EXPECT_FALSE(maker->IsMakingProgress());
  Fill(milks, milk, 2);
  // The first milk completes the set, so the cycle begins inside Fill and takes one of each: 3
  // apples become 2 and 2 milks become 1.
  EXPECT_TRUE(maker->IsMakingProgress());
  EXPECT_EQ(apples->ContainsCount(), 2);
  EXPECT_EQ(milks->ContainsCount(), 1);
  EXPECT_EQ(feedback->calls, (std::vector<std::string>{"start"}));
  Run(2.9f);
  EXPECT_EQ(output->ContainsCount(), 0);
  Run(0.2f);
  EXPECT_EQ(output->ContainsCount(), 1);
  // The next cycle began at once with what was left.
  EXPECT_TRUE(maker->IsMakingProgress());
  EXPECT_EQ(apples->ContainsCount(), 1);
  EXPECT_EQ(milks->ContainsCount(), 0);
  // Back-to-back cycles still report a stop between the two starts.
  EXPECT_EQ(feedback->calls, (std::vector<std::string>{"start", "stop", "start"}));
  Run(3.1f);
  EXPECT_EQ(output->ContainsCount(), 2);
  // The second cycle used the last milk, so the maker rests although an apple remains.
  EXPECT_FALSE(maker->IsMakingProgress());
}

TEST_F(ItemsMakerTest, FedWhileTheOutputIsFullItWaitsUntilOneIsTaken) {
  Build(false, 2);
  Fill(output, milk, 2);
  maker->LoadDefault();
  // The player feeds the input tray from its stack.
  MakeCarrier(-1.5f);
  Carry(apple, 3);
  // The carrier stands at the input tray's x, so physics starts the transfer, and one second is
  // enough for three apples.
  Run(1);
  EXPECT_EQ(apples->ContainsCount(), 3);
  EXPECT_FALSE(maker->IsMakingProgress());
  Take(output, 1);
  // A free cell on the output is a trigger too: the cycle starts inside Take, and the input drops
  // from 3 to 2.
  EXPECT_TRUE(maker->IsMakingProgress());
  EXPECT_EQ(apples->ContainsCount(), 2);
  Run(3.1f);
  EXPECT_EQ(output->ContainsCount(), 2);
  // The new item fills the output again, 1 + 1 = 2, so the maker stops with two apples waiting.
  EXPECT_FALSE(maker->IsMakingProgress());
}

TEST_F(ItemsMakerTest, NothingHappensBeforeTheLevelLoadsIt) {
  Build(false);
  Fill(apples, apple, 2);
  // Four seconds would cover a whole three-second cycle, and both the input and the room for one
  // were there.
  Run(4);
  EXPECT_FALSE(maker->IsMakingProgress());
  EXPECT_EQ(output->ContainsCount(), 0);
}

TEST_F(ItemsMakerTest, ARunningCycleSavedRunsAgainInFullWithoutTakingInputs) {
  Build(false);
  Fill(apples, apple, 2);
  ItemMakerSave running;
  running.isMakingProgress = true;
  ASSERT_TRUE(maker->TryLoad(Value::Of(running)));
  EXPECT_TRUE(maker->IsMakingProgress());
  // The saved cycle had already taken its input before the save. Taking another on load would lose
  // a good, so both apples stay.
  EXPECT_EQ(apples->ContainsCount(), 2);
  EXPECT_TRUE(maker->ExtractSave().TryGet<ItemMakerSave>()->isMakingProgress);
  Run(2.9f);
  EXPECT_EQ(output->ContainsCount(), 0);
  Run(0.2f);
  EXPECT_EQ(output->ContainsCount(), 1);
  // Loaded, it reacts: the next cycle takes an input.
  EXPECT_EQ(apples->ContainsCount(), 1);
  // A record of another kind is refused.
  EXPECT_FALSE(maker->TryLoad(Value::Of(Game::Scripts::Runtime::Interactions::StartItemsPackSave{})));
}

TEST_F(ItemsMakerTest, AStartedCycleCompletesAndDropsItsItemWhenTheOutputFilledMeanwhile) {
  Build(false, 2);
  Fill(apples, apple, 1);
  maker->LoadDefault();
  ASSERT_TRUE(maker->IsMakingProgress());
  // The room was there when the cycle began and is gone before it ends. The maker checks for it at
  // the start and does not hold a cell.
  Fill(output, milk, 2);
  Run(3.1f);
  EXPECT_FALSE(maker->IsMakingProgress());
  EXPECT_EQ(CountOf(output, milk), 2);
  EXPECT_EQ(output->ContainsCount(), 2);
}

TEST_F(ItemsMakerTest, TheProgressBarShowsOnlyWhileACycleRunsAndFillsOverIt) {
  GameObject* root = Place(R"({"name": "Oven", "components": [
      {"type": "ItemsMaker", "fields": {"_guid": "oven", "_makingDuration": 4,
        "_inputContainers": [{"object": "flour", "component": "ItemsContainer"}],
        "_outputContainer": {"object": "bread", "component": "CreatableItemsContainer"}}},
      {"type": "MakerProgressFeedback", "fields": {"_bar": {"object": "bar"}, "_fill": {"object": "fill"}}}],
    "children": [{"id": "bar", "name": "Bar", "children": [{"id": "fill", "name": "Fill", "scale": [0, 0.1, 0.1]}]}, )" +
                           Fixture("flour", -1.5f, 6, Putter("flour", "test/Items.Apple")) + ", " +
                           Fixture("bread", 1.5f, 6, Creatable("CreatableItemsContainer", "bread", "test/Items.Milk")) + "]}");
  auto* oven = root->GetComponent<ItemsMaker>();
  GameObject* bar = root->FindChild("Bar");
  engine::Transform& fill = bar->FindChild("Fill")->GetTransform();
  // The bar is hidden by the first frame, before the maker has been loaded.
  Step();
  EXPECT_FALSE(bar->ActiveSelf());
  oven->LoadDefault();
  Fill(Find(root, "flour")->GetComponent<inv::Stockpile>(), apple, 1);
  ASSERT_TRUE(oven->IsMakingProgress());
  EXPECT_TRUE(bar->ActiveSelf());
  Run(2);
  // The x scale is the finished share of the cycle: 2 s of 4 s gives 0.5. The tolerance of 0.03
  // allows 0.12 s of frame timing.
  EXPECT_NEAR(fill.LocalScale().x, 0.5f, 0.03f);
  EXPECT_NEAR(fill.LocalScale().y, 0.1f, 1e-5f);
  Run(2.1f);
  EXPECT_FALSE(oven->IsMakingProgress());
  EXPECT_FALSE(bar->ActiveSelf());
  EXPECT_EQ(fill.LocalScale().x, 0);
}

TEST_F(ItemsMakerTest, ACycleCutByADeactivationRunsAgainWhenTheMakerComesBack) {
  Build(false);
  Fill(apples, apple, 1);
  maker->LoadDefault();
  ASSERT_TRUE(maker->IsMakingProgress());
  Run(1);
  maker->GetGameObject()->SetActive(false);
  // Five seconds is more than the cycle had left, so an inactive maker does not advance it.
  Run(5);
  EXPECT_EQ(output->ContainsCount(), 0);
  maker->GetGameObject()->SetActive(true);
  EXPECT_TRUE(maker->IsMakingProgress());
  Run(3.1f);
  EXPECT_EQ(output->ContainsCount(), 1);
  // The only apple was taken at the first start and the tray is empty since then, so the repeated
  // cycle needed no second input.
  EXPECT_EQ(apples->ContainsCount(), 0);
}

TEST_F(ItemsMakerTest, AMakerWithoutInputsSaysSoAndMakesNothing) {
  GameObject* root = Place(R"({"name": "Broken Press", "components": [{"type": "ItemsMaker", "fields": {"_guid": "broken"}}]})");
  EXPECT_TRUE(log.Contains("ItemsMaker Broken Press: no input containers; it makes nothing."));
  auto* broken = root->GetComponent<ItemsMaker>();
  // Both ways into a cycle are tried, the load and the direct call, and neither may start one.
  broken->LoadDefault();
  broken->StartMaking();
  EXPECT_FALSE(broken->IsMakingProgress());
}

}  // namespace
}  // namespace interactions_test
