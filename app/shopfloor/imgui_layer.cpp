/*
 * Owns the ImGui context for the lifetime of one object and brackets each frame's drawing. Events
 * must be fed in before BeginFrame(), widgets are issued between BeginFrame() and EndFrame(), and
 * EndFrame() turns them into OpenGL calls.
 */
#include "app/shopfloor/imgui_layer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>

#include "app/shopfloor/window.h"

namespace shopfloor {
namespace {
// Decision: texts use DejaVu Sans when the system has it (Debian's fonts-dejavu-core),
// rasterised large so that scaled game texts stay sharp; else ImGui's built-in font.
constexpr const char* FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float FONT_PIXELS = 32.0f;
}  // namespace

ImGuiLayer::ImGuiLayer(Window& window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Null names stop ImGui from writing its settings and log files to the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing, which leads to
  // the built-in font.
  if (std::filesystem::exists(FONT_PATH, ec)) _font = io.Fonts->AddFontFromFileTTF(FONT_PATH, FONT_PIXELS);
  if (!_font) _font = io.Fonts->AddFontDefault();
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context());
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

ImGuiLayer::~ImGuiLayer() {
  // The back ends keep their data in the context, so they shut down before it is destroyed.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  return WantsMouse();
}

bool ImGuiLayer::WantsMouse() const { return ImGui::GetIO().WantCaptureMouse; }

void ImGuiLayer::BeginFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace shopfloor
