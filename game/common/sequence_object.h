// A step of a sequence branch: a tutorial step or a purchasing spot, shown when the branch
// reaches it and reporting once when it is done.
#pragma once

#include <cstdint>

#include "engine/event.h"

namespace Game::Scripts::Runtime::Sequencer {

class ISequenceObject {
 public:
  virtual ~ISequenceObject() = default;
  virtual bool IsCompletedSequence() const = 0;
  virtual engine::Event<>& onCompletedSequence() = 0;
  // isInitPick is true for the very first object started in a run.
  virtual void StartSequence(std::int32_t step, bool isInitPick) = 0;
  virtual void StopSequence() = 0;
};

}  // namespace Game::Scripts::Runtime::Sequencer
