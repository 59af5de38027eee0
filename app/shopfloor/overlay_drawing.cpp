/*
 * Draws the engine's debug elements as one ImGui window. A first pass over the elements measures
 * their common bounds, which size the backing window; a second places each at its own screen
 * position and reports button clicks back to the engine by index. Element rectangles are in pixels
 * and ImGui works in window units, so positions and sizes are divided by pixelScale throughout.
 */
#include "app/shopfloor/overlay_drawing.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/render/debug_overlay.h"

namespace shopfloor {
namespace {
constexpr float DEFAULT_FONT_SIZE = 18.0f;
// The backing reaches this far (in ImGui units) beyond the elements.
constexpr float PADDING = 6.0f;
const ImVec4 OVERLAY_BACKING{0.11f, 0.12f, 0.14f, 1.0f};

// A size of zero or less selects the default: 18 pixels at a pixelScale of 2 become 9 ImGui units.
float FontSize(const engine::DebugOverlayElement& e, float pixelScale) {
  return (e.fontSize > 0 ? static_cast<float>(e.fontSize) : DEFAULT_FONT_SIZE) / pixelScale;
}
}  // namespace

void DrawDebugOverlay(ImFont* font, float pixelScale) {
  auto elements = engine::DebugOverlay::Elements();
  if (elements.empty()) return;
  // The backing covers every element, a label's text included where it runs past its rectangle.
  ImVec2 lo{FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX};
  for (const auto& e : elements) {
    float x = e.rect.x / pixelScale, y = e.rect.y / pixelScale;
    float right = x + e.rect.width / pixelScale, bottom = y + e.rect.height / pixelScale;
    if (e.kind == engine::DebugOverlayElement::Kind::Label) {
      // Measured with the same size the text is drawn at below, and with FLT_MAX as the width
      // limit so that it never wraps.
      ImVec2 text = font->CalcTextSizeA(FontSize(e, pixelScale), FLT_MAX, 0.0f, e.text.c_str(), e.text.c_str() + e.text.size());
      right = std::max(right, x + text.x);
    }
    lo = {std::min(lo.x, x), std::min(lo.y, y)};
    hi = {std::max(hi.x, right), std::max(hi.y, bottom)};
  }
  ImGui::SetNextWindowPos({lo.x - PADDING, lo.y - PADDING});
  // Padding counts twice because the position above already moved the top-left corner out by one
  // PADDING.
  ImGui::SetNextWindowSize({hi.x - lo.x + 2 * PADDING, hi.y - lo.y + 2 * PADDING});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, OVERLAY_BACKING);
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                     ImGuiWindowFlags_NoNav;
  ImGui::Begin("##debug_overlay", nullptr, flags);
  ImGui::PushFont(font);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const auto& e = elements[i];
    // ImGui scales relative to the loaded font size, so 9 units from a 32-pixel font needs a scale
    // of about 0.28.
    ImGui::SetWindowFontScale(FontSize(e, pixelScale) / font->FontSize);
    // Buttons take their identity from their text, so the index keeps two with the same caption
    // apart.
    ImGui::PushID(static_cast<int>(i));
    if (e.kind == engine::DebugOverlayElement::Kind::Button) {
      ImGui::SetCursorScreenPos({e.rect.x / pixelScale, e.rect.y / pixelScale});
      if (ImGui::Button(e.text.c_str(), {e.rect.width / pixelScale, e.rect.height / pixelScale}))
        engine::DebugOverlay::ReportClick(i);
    } else {
      // A label's text sits centred in the height of its rectangle.
      float offset = std::max(0.0f, (e.rect.height / pixelScale - ImGui::GetTextLineHeight()) / 2);
      ImGui::SetCursorScreenPos({e.rect.x / pixelScale, e.rect.y / pixelScale + offset});
      ImGui::TextUnformatted(e.text.c_str(), e.text.c_str() + e.text.size());
    }
    ImGui::PopID();
  }
  // The pops below must match the pushes: one font, one colour and two style variables.
  ImGui::SetWindowFontScale(1.0f);
  ImGui::PopFont();
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(2);
}

}  // namespace shopfloor
