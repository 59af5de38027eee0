// The pop-up shown over the player when an upgrade is bought: the world canvas hands it out,
// it shows a text, plays its tweens and goes back to the canvas by itself.
#pragma once

#include <string>

namespace Game::Scripts::Runtime::UI {

class IUpgradeFeedback {
 public:
  virtual ~IUpgradeFeedback() = default;
  virtual void Show(const std::string& text) = 0;
};

}  // namespace Game::Scripts::Runtime::UI
