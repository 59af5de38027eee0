// What a working source shows: started when a making or regrowing cycle begins, stopped when
// it ends. Found on the source's own object.
#pragma once

namespace Game::Scripts::Runtime::Interactions {

class IItemMakerFeedback {
 public:
  virtual ~IItemMakerFeedback() = default;
  virtual void StartFeedback() = 0;
  virtual void StopFeedback() = 0;
};

}  // namespace Game::Scripts::Runtime::Interactions
