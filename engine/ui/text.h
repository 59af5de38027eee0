// A text in a rectangle. The front-end lays the glyphs out; the engine keeps the string,
// the size in canvas units and the alignment.
#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    Graphic::DeclareFields(f);
    f.Add("text", &Text::_text).Add("fontSize", &Text::_fontSize).Add("alignment", &Text::_alignment);
  }

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  int FontSize() const { return _fontSize; }
  void SetFontSize(int size) { _fontSize = size; }
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor a) { _alignment = a; }

 private:
  std::string _text;
  int _fontSize = 14;
  TextAnchor _alignment = TextAnchor::UpperLeft;
};

}  // namespace engine::ui
