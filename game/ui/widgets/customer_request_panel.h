// In-world widgets of the world canvas. CustomerRequestPanel is the bubble over a customer: a
// request (icon and "current/requested"), a cash-desk sign or a reaction, one at a time.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/customer_request_panel.h"

namespace Game::Scripts::Runtime::UI {

class CustomerRequestPanel : public engine::Component, public ICustomerRequestPanel {
 public:

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_requestParent", &CustomerRequestPanel::_requestParent)
        .Add("_requestIcon", &CustomerRequestPanel::_requestIcon)
        .Add("_requestText", &CustomerRequestPanel::_requestText)
        .Add("_cashDeskParent", &CustomerRequestPanel::_cashDeskParent)
        .Add("_reactionParent", &CustomerRequestPanel::_reactionParent);
  }

  void Setup(engine::GameObject* requestParent, engine::ui::Image* requestIcon, engine::ui::Text* requestText,
             engine::GameObject* cashDeskParent, engine::GameObject* reactionParent) {
    _requestParent = engine::Ref<engine::GameObject>(requestParent);
    _requestIcon = engine::Ref<engine::ui::Image>(requestIcon);
    _requestText = engine::Ref<engine::ui::Text>(requestText);
    _cashDeskParent = engine::Ref<engine::GameObject>(cashDeskParent);
    _reactionParent = engine::Ref<engine::GameObject>(reactionParent);
  }
  // Shows exactly the group of panelType.
  void EnablePanel(PanelType panelType) override;
  // The icon's picture and the text "{current}/{requested}".
  void SetRequest(const engine::Sprite* icon, std::int32_t currentValue, std::int32_t requestValue) override;

 private:
  engine::Ref<engine::GameObject> _requestParent;
  engine::Ref<engine::ui::Image> _requestIcon;
  engine::Ref<engine::ui::Text> _requestText;
  engine::Ref<engine::GameObject> _cashDeskParent;
  engine::Ref<engine::GameObject> _reactionParent;
};

}  // namespace Game::Scripts::Runtime::UI
