/*
 * Keeps one shared list of elements that game code fills each frame and the front-end reads to
 * draw. A click travels through that list: ReportClick marks a slot, and in the next frame Add
 * finds the mark at the same position and hands it to Button. Roll switches frames lazily, on the
 * first Add or Elements call that sees a new frame number.
 */
#include "engine/render/debug_overlay.h"

#include "engine/statics.h"
#include "engine/world.h"

namespace engine {
namespace {
struct OverlayState {
  std::vector<DebugOverlayElement> elements;  // entries past count hold older frames
  std::size_t count = 0;
  std::size_t previousCount = 0;
  int frame = -1;
};
OverlayState& Overlay() { return StaticState<OverlayState>(); }

int CurrentFrame() {
  World* w = World::TryCurrent();
  return w ? w->GetTime().frameCount : 0;
}

// Starts this frame's list when the last one belongs to an earlier frame.
void Roll() {
  OverlayState& s = Overlay();
  int frame = CurrentFrame();
  if (s.frame == frame) return;
  // Only the frame just before keeps its clicks.
  s.previousCount = s.frame == frame - 1 ? s.count : 0;
  // Only the count goes back to zero; the old slots keep the text and click that Add still
  // compares.
  s.count = 0;
  s.frame = frame;
}

bool Add(DebugOverlayElement::Kind kind, const Rect& rect, std::string_view text, int fontSize) {
  Roll();
  OverlayState& s = Overlay();
  std::size_t i = s.count++;
  if (i == s.elements.size()) s.elements.emplace_back();
  DebugOverlayElement& e = s.elements[i];
  // Read before the slot is overwritten below, since the last frame's click lives in it.
  bool clicked = i < s.previousCount && e.clicked && e.kind == kind && e.text == text;
  e.kind = kind;
  e.rect = rect;
  e.text.assign(text);
  e.fontSize = fontSize;
  e.clicked = false;
  return clicked && kind == DebugOverlayElement::Kind::Button;
}
}  // namespace

bool DebugOverlay::Button(const Rect& rect, std::string_view text, int fontSize) {
  return Add(DebugOverlayElement::Kind::Button, rect, text, fontSize);
}

void DebugOverlay::Label(const Rect& rect, std::string_view text, int fontSize) {
  Add(DebugOverlayElement::Kind::Label, rect, text, fontSize);
}

std::span<const DebugOverlayElement> DebugOverlay::Elements() {
  Roll();
  return {Overlay().elements.data(), Overlay().count};
}

void DebugOverlay::ReportClick(std::size_t index) {
  OverlayState& s = Overlay();
  if (s.frame == CurrentFrame() && index < s.count) s.elements[index].clicked = true;
}

}  // namespace engine
