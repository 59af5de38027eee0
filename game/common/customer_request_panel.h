// The bubble over a customer as the customers area drives it: the UI library's request panel
// implements this, so customers reach it through the world canvas without naming the UI.
#pragma once

#include <cstdint>

namespace engine {
class Sprite;
}

namespace Game::Scripts::Runtime::UI {

class ICustomerRequestPanel {
 public:
  enum class PanelType : std::int32_t { Request = 0, CashDesk = 1, Reaction = 2 };

  virtual ~ICustomerRequestPanel() = default;
  // Shows exactly the group of panelType.
  virtual void EnablePanel(PanelType panelType) = 0;
  // The icon of the wanted good and "{current}/{requested}".
  virtual void SetRequest(const engine::Sprite* icon, std::int32_t currentValue, std::int32_t requestValue) = 0;
};

}  // namespace Game::Scripts::Runtime::UI
