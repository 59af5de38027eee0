// A branch of a level's guided progression, as the level's save controller sees it: started
// once every saved object of the level has been restored.
#pragma once

namespace Game::Scripts::Runtime::Sequencer {

class ISequenceBranch {
 public:
  virtual ~ISequenceBranch() = default;
  virtual void StartSequence() = 0;
  // The branch has handed over to its next branches.
  [[nodiscard]] virtual bool IsCompleted() const = 0;
};

}  // namespace Game::Scripts::Runtime::Sequencer
