// The debug panel of the windowed game: one window that joins the game's debug panel (the
// element tree of the framework's DebugPanel in the scenes) and the level overlay.
//
// Decision: the window's tabs are the panel's own (COMMANDS with the game's content, CONSOLE
// over the log) followed by the front-end's tabs: LEVELS, which holds the controls of every
// enabled world graph overlay (level loads, completion, the loaded scenes) and the menu of the
// first scene observer, and ECONOMY, which plots the run's economy timeline (balance and
// customers inside, a point every ten game seconds) when the run keeps one. The panel itself decides when it shows (its
// key, Escape, or three fingers on the screen); F1 toggles it as well and --debug-panel shows it at start. Without a
// panel in the scenes, F1 shows the LEVELS tab alone. "Load next" is left out while the current
// level has no next one.
//
// This class is the headless part (what is shown, which tab is selected, which controls the
// LEVELS tab holds);
// panel_drawing.h draws it with ImGui.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/shopfloor/economy_timeline.h"
#include "engine/world.h"

namespace corvane::Core::Runtime::Debugging {
class DebugPanel;
}

namespace shopfloor {

class DebugPanel {
 public:
  static constexpr float MARGIN = 8, WIDTH = 360, HEIGHT_SHARE = 0.7f;
  static constexpr int FONT_SIZE = 16;
  static constexpr const char* LEVELS_TAB = "LEVELS";
  static constexpr const char* ECONOMY_TAB = "ECONOMY";

  struct LevelControl {
    enum class Kind { Button, Label };
    Kind kind = Kind::Label;
    std::string text;
    bool enabled = true;
    std::function<void()> press;  // buttons only
  };

  // Subscribes to the world's draw step, where F1 is read.
  DebugPanel(engine::World& world, bool visible);
  ~DebugPanel();
  DebugPanel(const DebugPanel&) = delete;
  DebugPanel& operator=(const DebugPanel&) = delete;

  bool Visible() const;
  // The game's panel the window shows (the first enabled one), or null.
  static corvane::Core::Runtime::Debugging::DebugPanel* Panel();
  // The LEVELS tab's controls of this frame, top to bottom.
  std::vector<LevelControl> LevelControls() const;
  // The front-end tab shown instead of the game's: LEVELS when the scenes hold no panel.
  enum class FrontTab { None, Levels, Economy };
  bool LevelsTabSelected() const { return _frontTab == FrontTab::Levels || (!Panel() && !EconomyTabSelected()); }
  bool EconomyTabSelected() const { return _frontTab == FrontTab::Economy && _timeline; }
  void SelectFrontTab(FrontTab tab) { _frontTab = tab; }
  void SetLevelsTabSelected(bool selected) { _frontTab = selected ? FrontTab::Levels : FrontTab::None; }

  // The run's timeline the ECONOMY tab plots (it outlives the panel); without one, no tab.
  void SetTimeline(const EconomyTimeline* timeline) { _timeline = timeline; }
  const EconomyTimeline* Timeline() const { return _timeline; }

 private:
  void OnFrame();

  engine::World& _world;
  bool _visible = false;      // without a panel in the scenes
  bool _showAtStart = false;  // applied to the panel once it exists
  FrontTab _frontTab = FrontTab::None;
  const EconomyTimeline* _timeline = nullptr;
};

}  // namespace shopfloor
