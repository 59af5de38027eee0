// The level's guided progression is a tree of sequence branches. A branch runs its steps
// (tutorial steps, purchasing spots: ISequenceObject) one at a time in order, skipping those
// already done, and when the last one is done it starts its next branches in order. The
// level's save controller starts the root branches once the level's saved objects are
// restored, so a restarted level resumes at its first unfinished step.
//
// Step numbers: each branch counts its own steps from 0, skipped ones included, so a step's
// number is its place in its branch; a branch started again in the same run counts on.
//
// Decisions:
// - A step that is already done is skipped (counted, not started) wherever the branch comes to
//   it, at the start of a run or after the step before it: starting it would announce a step
//   the player has finished, a second time.
// - A step that completes while it is being started advances the branch once.
// - The first step started in a run, by any branch, is told so (isInitPick): a spot restored
//   from the save then appears without its first-showing effect.
// - Steps are held as weak references to their components; a destroyed step counts as not
//   there (skipped, never called).
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/component.h"
#include "engine/fields.h"
#include "game/common/sequence_branch.h"
#include "game/common/sequence_object.h"

namespace Game::Scripts::Runtime::Sequencer {

class SequenceBranch : public engine::Component, public ISequenceBranch {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_sequenceObjects", &SequenceBranch::_sequenceObjects).Add("_nextBranches", &SequenceBranch::_nextBranches);
  }

  // Whether the next step started in this run is the first one.
  static bool IsInitPick();

  void StartSequence() override;
  void StartSequence(ISequenceObject* sequenceObject);
  void NextBranches();
  void StopCurrentSequence();
  void OnSequenceCompleted();

  [[nodiscard]] bool IsCompleted() const override { return _isCompleted; }
  std::int32_t SequenceStep() const { return _sequenceStep; }
  ISequenceObject* CurrentSequence() const;

  // Authoring from code: steps are components implementing ISequenceObject.
  void Setup(std::vector<engine::Component*> sequenceObjects, std::vector<SequenceBranch*> nextBranches);

 protected:
  void OnDestroy() override { StopCurrentSequence(); }

 private:
  static ISequenceObject* StepOf(const engine::Ref<engine::Component>& entry);
  // Takes the next not-done step from the queue, counting the done ones; null when none is left.
  ISequenceObject* NextOpenStep();

  std::vector<engine::Ref<engine::Component>> _sequenceObjects;
  std::vector<engine::Ref<SequenceBranch>> _nextBranches;
  std::deque<engine::Ref<engine::Component>> _sequenceQueue;
  engine::Ref<engine::Component> _currentSequence;
  std::int32_t _sequenceStep = 0;
  bool _isCompleted = false;
};

// Marks the branches of a level's tutorial; the customer flow asks whether it has completed.
class TutorialSequenceBranch : public SequenceBranch {};

}  // namespace Game::Scripts::Runtime::Sequencer
