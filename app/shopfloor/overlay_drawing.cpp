#include "app/shopfloor/overlay_drawing.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/render/debug_overlay.h"

namespace shopfloor {
namespace {
constexpr float DEFAULT_FONT_SIZE = 18.0f;
}

void DrawDebugOverlay(ImFont* font, float pixelScale) {
  auto elements = engine::DebugOverlay::Elements();
  if (elements.empty()) return;
  ImVec2 lo{FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX};
  for (const auto& e : elements) {
    lo = {std::min(lo.x, e.rect.x / pixelScale), std::min(lo.y, e.rect.y / pixelScale)};
    hi = {std::max(hi.x, (e.rect.x + e.rect.width) / pixelScale), std::max(hi.y, (e.rect.y + e.rect.height) / pixelScale)};
  }
  ImGui::SetNextWindowPos(lo);
  ImGui::SetNextWindowSize({hi.x - lo.x, hi.y - lo.y});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  ImGui::Begin("##debug_overlay", nullptr, flags);
  ImGui::PushFont(font);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const auto& e = elements[i];
    float size = (e.fontSize > 0 ? static_cast<float>(e.fontSize) : DEFAULT_FONT_SIZE) / pixelScale;
    ImGui::SetWindowFontScale(size / font->FontSize);
    ImGui::SetCursorScreenPos({e.rect.x / pixelScale, e.rect.y / pixelScale});
    ImGui::PushID(static_cast<int>(i));
    if (e.kind == engine::DebugOverlayElement::Kind::Button) {
      if (ImGui::Button(e.text.c_str(), {e.rect.width / pixelScale, e.rect.height / pixelScale}))
        engine::DebugOverlay::ReportClick(i);
    } else {
      ImGui::TextUnformatted(e.text.c_str(), e.text.c_str() + e.text.size());
    }
    ImGui::PopID();
  }
  ImGui::SetWindowFontScale(1.0f);
  ImGui::PopFont();
  ImGui::End();
  ImGui::PopStyleVar(2);
}

}  // namespace shopfloor
