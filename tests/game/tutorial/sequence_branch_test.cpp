/*
 * Checks the order in which a sequence branch starts, stops and skips its steps and then hands
 * over to its next branches. Fake steps write each call into one list shared by the whole test, so
 * a single comparison covers which calls came, in what order and with which numbers. A test builds
 * its branches from the end backwards, since a branch needs its successors at Setup, then starts
 * the root and completes steps by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "game/tutorial/sequence_branch.h"
#include "tests/testing/driver_fixture.h"

namespace {

using Game::Scripts::Runtime::Sequencer::ISequenceObject;
using Game::Scripts::Runtime::Sequencer::SequenceBranch;

// A step that logs its starts ("B start 1 init") and stops, and completes when told.
class FakeStep : public engine::Component, public ISequenceObject {
 public:
  std::vector<std::string>* log = nullptr;
  bool done = false;
  // Makes the step complete inside its own StartSequence, so the branch hears of the completion
  // before its call to start the step has returned.
  bool completeWhenStarted = false;

  bool IsCompletedSequence() const override { return done; }
  engine::Event<>& onCompletedSequence() override { return _completed; }
  void StartSequence(std::int32_t step, bool isInitPick) override {
    log->push_back(GetGameObject()->Name() + " start " + std::to_string(step) + (isInitPick ? " init" : ""));
    if (completeWhenStarted) Complete();
  }
  void StopSequence() override { log->push_back(GetGameObject()->Name() + " stop"); }
  void Complete() {
    // Set before the event goes out, so a listener that asks IsCompletedSequence in its handler
    // already gets true.
    done = true;
    _completed.Invoke();
  }

 private:
  engine::Event<> _completed;
};

class SequenceBranchTest : public testing_support::DriverTest {
 protected:
  // The step keeps a plain pointer to the fixture's list, so calls from steps in different
  // branches land in one common order.
  FakeStep* MakeStep(const std::string& name, bool done = false) {
    auto* step = engine::GameObject::Create(name)->AddComponent<FakeStep>();
    step->log = &calls;
    step->done = done;
    return step;
  }
  SequenceBranch* MakeBranch(std::vector<engine::Component*> steps, std::vector<SequenceBranch*> next = {}) {
    auto* branch = engine::GameObject::Create("branch")->AddComponent<SequenceBranch>();
    branch->Setup(std::move(steps), std::move(next));
    return branch;
  }
  std::vector<std::string> calls;
};

TEST_F(SequenceBranchTest, ABranchWhoseStepsAreAllDoneStartsItsNextBranchesAtOnce) {
  FakeStep* later = MakeStep("later");
  SequenceBranch* next = MakeBranch({later});
  SequenceBranch* branch = MakeBranch({MakeStep("A", true), MakeStep("B", true)}, {next});
  branch->StartSequence();
  EXPECT_TRUE(branch->IsCompleted());
  // Both finished steps are counted although neither was started, so the number stands at 2. The
  // next branch begins its own numbering at 0.
  EXPECT_EQ(branch->SequenceStep(), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"later start 0 init"}));
}

TEST_F(SequenceBranchTest, StepsRunOneAtATimeNumberedByTheirPlaceSkippingDoneOnes) {
  FakeStep* b = MakeStep("B");
  FakeStep* d = MakeStep("D");
  SequenceBranch* branch = MakeBranch({MakeStep("A", true), b, MakeStep("C", true), d});
  branch->StartSequence();
  EXPECT_EQ(branch->CurrentSequence(), b);
  b->Complete();
  EXPECT_EQ(branch->CurrentSequence(), d);
  EXPECT_FALSE(branch->IsCompleted());
  d->Complete();
  EXPECT_TRUE(branch->IsCompleted());
  EXPECT_EQ(branch->CurrentSequence(), nullptr);
  // C was done already: it is counted (D is number 3) but not announced again.
  EXPECT_EQ(calls, (std::vector<std::string>{"B start 1 init", "B stop", "D start 3", "D stop"}));
}

// The flag for the initial pick belongs to the run and not to the branch: A uses it up, so L and R
// start with number 0 but without "init".
TEST_F(SequenceBranchTest, NextBranchesStartInOrderAndOnlyTheFirstStepOfTheRunIsTheInitialPick) {
  FakeStep* a = MakeStep("A");
  SequenceBranch* left = MakeBranch({MakeStep("L")});
  SequenceBranch* right = MakeBranch({MakeStep("R")});
  SequenceBranch* root = MakeBranch({a}, {left, right});
  root->StartSequence();
  a->Complete();
  EXPECT_EQ(calls, (std::vector<std::string>{"A start 0 init", "A stop", "L start 0", "R start 0"}));
  EXPECT_FALSE(SequenceBranch::IsInitPick());
}

TEST_F(SequenceBranchTest, AStepThatCompletesWhileStartingAdvancesTheBranchOnce) {
  FakeStep* a = MakeStep("A");
  a->completeWhenStarted = true;
  FakeStep* b = MakeStep("B");
  SequenceBranch* branch = MakeBranch({a, b});
  branch->StartSequence();
  EXPECT_EQ(branch->CurrentSequence(), b);
  // A's stop comes before B's start even though A completed during its own start, and B still
  // counts as an initial pick.
  EXPECT_EQ(calls, (std::vector<std::string>{"A start 0 init", "A stop", "B start 1 init"}));
  // Completing a step that is no longer current does nothing.
  a->Complete();
  EXPECT_EQ(branch->CurrentSequence(), b);
}

// B is number 1 at first, with A counted as 0. Started again, the branch does not go back to that
// number: B gets 2, and no longer as the initial pick.
TEST_F(SequenceBranchTest, ABranchStartedAgainInTheSameRunCountsOn) {
  FakeStep* b = MakeStep("B");
  SequenceBranch* branch = MakeBranch({MakeStep("A", true), b});
  branch->StartSequence();
  b->Complete();
  b->done = false;
  branch->StartSequence();
  EXPECT_EQ(calls, (std::vector<std::string>{"B start 1 init", "B stop", "B start 2"}));
}

}  // namespace
