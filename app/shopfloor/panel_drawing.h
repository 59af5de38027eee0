// Draws the debug panel's window with ImGui: the tabs in a row, then the selected tab's
// content. The game's tabs are drawn from the panel's element tree (groups, foldouts,
// horizontal and vertical containers, buttons, repeat buttons, toggles, dropdowns, labels and
// the console); the LEVELS tab from the level controls; the ECONOMY tab as two line plots of
// the timeline (balance, customers inside) over the game seconds it covers.
//
// The console is a virtualised list: only the entries inside the visible part of its scroll
// area are laid out, each as tall as the lines it shows (console_rows.h); it follows the newest
// entry while scrolled to the end.
//
// Decision: a control used while drawing acts after the frame's drawing is done (RunPending),
// so an action that rebuilds the tree never changes it under the walk. ImGui reports at most
// one used control per frame, so one pending action is enough.
#pragma once

#include <functional>

#include "app/shopfloor/console_rows.h"
#include "app/shopfloor/debug_panel.h"

struct ImFont;

namespace corvane::Core::Runtime::Debugging {
class Element;
class Dropdown;
class ListView;
}  // namespace corvane::Core::Runtime::Debugging

namespace shopfloor {

class PanelDrawing {
 public:
  static constexpr float CONSOLE_HEIGHT_SHARE = 0.45f;  // of the screen's height
  static constexpr float PLOT_HEIGHT = 110;             // window units

  // Inside an ImGui frame; screen size in window units.
  void Draw(DebugPanel& panel, ImFont* font, float screenWidth, float screenHeight);
  // After the ImGui frame: runs the control used in it.
  void RunPending();

 private:
  void DrawTabs(DebugPanel& panel);
  void DrawElement(const corvane::Core::Runtime::Debugging::Element& element);
  void DrawChildren(const corvane::Core::Runtime::Debugging::Element& element);
  void DrawList(corvane::Core::Runtime::Debugging::ListView& list);
  void DrawLevelControls(const DebugPanel& panel);
  void DrawEconomy(const EconomyTimeline& timeline);

  std::function<void()> _pending;
  const corvane::Core::Runtime::Debugging::Dropdown* _openDropdown = nullptr;
  ConsoleRows _consoleRows;
  int _listVersion = -1;
  float _listHeight = 0;
};

}  // namespace shopfloor
