// Small text widgets of the world canvas: a single request line and the tutorial arrow.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/ui/text.h"
#include "game/common/text_widget.h"

namespace Game::Scripts::Runtime::UI {

// Both ways in, UpdateText and the ITextWidget call, end at the same label; with no label assigned
// they do nothing.
class SingleRequest : public engine::Component, public ITextWidget {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_textRequest", &SingleRequest::_textRequest);
  }
  void UpdateText(const std::string& request) {
    if (auto* text = _textRequest.Get()) text->SetText(request);
  }
  void SetWidgetText(const std::string& text) override { UpdateText(text); }

 private:
  engine::Ref<engine::ui::Text> _textRequest;
};

// Works as SingleRequest does, but also exposes its label, so a caller can change more than the
// words.
class TutorialArrow : public engine::Component, public ITextWidget {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_text", &TutorialArrow::_text);
  }
  void Set(const std::string& text) {
    if (auto* t = _text.Get()) t->SetText(text);
  }
  void SetWidgetText(const std::string& text) override { Set(text); }
  // Can be null, the case Set tests for, so callers have to check before using it.
  engine::ui::Text* TextField() const { return _text.Get(); }

 private:
  engine::Ref<engine::ui::Text> _text;
};

}  // namespace Game::Scripts::Runtime::UI
