// An ImGui context without a window: a frame's draw lists can be filled and read back, for the
// tests of what the front-end draws.
#pragma once

#include <imgui.h>

namespace app_testing {

class ImGuiFrame {
 public:
  ImGuiFrame() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {800, 600};
    io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();
  }
  ~ImGuiFrame() {
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }
  ImGuiFrame(const ImGuiFrame&) = delete;
  ImGuiFrame& operator=(const ImGuiFrame&) = delete;

  ImDrawList& DrawList() const { return *ImGui::GetBackgroundDrawList(); }
  ImFont* Font() const { return ImGui::GetFont(); }
  // Vertices drawn in about that colour (each channel within 8 of 255 times it).
  int VerticesOf(ImVec4 colour) const {
    int n = 0;
    for (const ImDrawVert& v : DrawList().VtxBuffer) {
      ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
      if (c.w > 0.5f && Near(c.x, colour.x) && Near(c.y, colour.y) && Near(c.z, colour.z)) ++n;
    }
    return n;
  }

 private:
  static bool Near(float a, float b) { return (a > b ? a - b : b - a) * 255.0f <= 8.0f; }
};

}  // namespace app_testing
