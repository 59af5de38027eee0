// The immediate-mode debug overlay: game code lists labelled buttons and labels each frame,
// the front-end draws that frame's list on top of everything and reports the clicks back.
//
//   if (engine::DebugOverlay::Button({50, 160, 800, 100}, "Load next", 36)) manager->TryLoadNextLevel();
//
// Rectangles are in pixels from the top-left corner of the screen, y down (the usual layout of
// immediate-mode GUIs, unlike PlatformInput's bottom-left origin). A font size of 0 means the
// front-end's default.
//
// Decision: a click is reported while a frame's list is drawn and answered in the next frame,
// by the element at the same position in the list with the same text; so Button returns true
// once, in the frame after the click, and a list that changed shape in between drops it. The
// element list and its texts keep their memory across frames.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

struct DebugOverlayElement {
  enum class Kind { Button, Label };
  Kind kind = Kind::Label;
  Rect rect;
  std::string text;
  int fontSize = 0;
  bool clicked = false;  // set by the front-end
};

class DebugOverlay {
 public:
  // Lists a button; true when the same button was clicked in the previous frame's drawing.
  static bool Button(const Rect& rect, std::string_view text, int fontSize = 0);
  static void Label(const Rect& rect, std::string_view text, int fontSize = 0);

  // The front-end's side: this frame's elements, and a click on one of them.
  static std::span<const DebugOverlayElement> Elements();
  static void ReportClick(std::size_t index);
};

}  // namespace engine
