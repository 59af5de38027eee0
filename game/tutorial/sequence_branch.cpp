/*
 * Works through a queue of steps and then hands control to the following branches. StartSequence
 * fills the queue, NextOpenStep picks the next step to run, and that step's completion event leads
 * back to OnSequenceCompleted, which starts another step or ends the branch. The branch listens
 * only to its current step. A flag in the engine's static state, shared by the branches, records
 * that a step has been started.
 */
#include "game/tutorial/sequence_branch.h"

#include "engine/statics.h"
#include "engine/type_registration.h"

namespace Game::Scripts::Runtime::Sequencer {

ENGINE_REGISTER_TYPE(SequenceBranch, "SequenceBranch");
ENGINE_REGISTER_TYPE(TutorialSequenceBranch, "TutorialSequenceBranch");

namespace {
struct InitPick {
  bool started = false;  // a step has been started in this run
};
}  // namespace

bool SequenceBranch::IsInitPick() { return !engine::StaticState<InitPick>().started; }

void SequenceBranch::Setup(std::vector<engine::Component*> sequenceObjects, std::vector<SequenceBranch*> nextBranches) {
  _sequenceObjects.clear();
  for (engine::Component* c : sequenceObjects) _sequenceObjects.emplace_back(c);
  _nextBranches.clear();
  for (SequenceBranch* b : nextBranches) _nextBranches.emplace_back(b);
}

ISequenceObject* SequenceBranch::StepOf(const engine::Ref<engine::Component>& entry) {
  return dynamic_cast<ISequenceObject*>(entry.Get());
}

ISequenceObject* SequenceBranch::CurrentSequence() const { return StepOf(_currentSequence); }

ISequenceObject* SequenceBranch::NextOpenStep() {
  while (!_sequenceQueue.empty()) {
    ISequenceObject* step = StepOf(_sequenceQueue.front());
    _sequenceQueue.pop_front();
    if (step && !step->IsCompletedSequence()) return step;
    // Counts a passed-over entry: in a fresh branch whose first two steps are done, the third
    // starts with number 2.
    ++_sequenceStep;
  }
  return nullptr;
}

void SequenceBranch::StartSequence() {
  _sequenceQueue.assign(_sequenceObjects.begin(), _sequenceObjects.end());
  if (ISequenceObject* step = NextOpenStep())
    StartSequence(step);
  else
    NextBranches();
}

void SequenceBranch::StartSequence(ISequenceObject* sequenceObject) {
  // Unhooks the previous step first, so its late completion cannot advance the branch.
  StopCurrentSequence();
  if (!sequenceObject) return;
  _currentSequence = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(sequenceObject));
  sequenceObject->onCompletedSequence().Add<&SequenceBranch::OnSequenceCompleted>(this);
  bool& started = engine::StaticState<InitPick>().started;
  sequenceObject->StartSequence(_sequenceStep, !started);
  // The step may finish inside its own start. If its event was heard, the current step has already
  // changed and the first test fails; if it merely reports itself done, the branch moves on here.
  if (CurrentSequence() == sequenceObject && sequenceObject->IsCompletedSequence()) OnSequenceCompleted();
  started = true;
}

void SequenceBranch::OnSequenceCompleted() {
  if (!_sequenceQueue.empty()) {
    ++_sequenceStep;
    if (ISequenceObject* step = NextOpenStep()) {
      StartSequence(step);
      return;
    }
  }
  StopCurrentSequence();
  NextBranches();
}

void SequenceBranch::StopCurrentSequence() {
  ISequenceObject* current = CurrentSequence();
  // Cleared before StopSequence runs, so code called from there finds no current step to stop
  // again.
  _currentSequence = {};
  if (!current) return;
  current->onCompletedSequence().Remove<&SequenceBranch::OnSequenceCompleted>(this);
  current->StopSequence();
}

void SequenceBranch::NextBranches() {
  // Set before the next branches start, so anything they trigger already sees this one as
  // completed.
  _isCompleted = true;
  for (const auto& next : _nextBranches)
    if (SequenceBranch* branch = next.Get()) branch->StartSequence();
}

}  // namespace Game::Scripts::Runtime::Sequencer
