/*
 * Turns the debug panel's element tree, level controls and economy timeline into one ImGui window.
 * Draw opens the window, lays out the tab row, then hands the selected content to DrawEconomy,
 * DrawLevelControls or the recursive pair DrawChildren and DrawElement, which reach DrawList for
 * list views. Clicks, tab changes, toggles, dropdown picks and held repeats are stored in _pending
 * and take effect in RunPending; foldouts, repeat press and release, and the opening of a dropdown
 * act during the walk. The console's row layout, last seen version and height stay in the object
 * between calls.
 */
#include "app/shopfloor/panel_drawing.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/shopfloor/console_text.h"
#include "debug/console_element.h"
#include "debug/debug_panel.h"
#include "debug/group_element.h"
#include "debug/style_classes.h"

namespace shopfloor {
namespace D = corvane::Core::Runtime::Debugging;
using D::StyleClasses;

namespace {
const ImVec4 BACKING{0.11f, 0.12f, 0.14f, 1.0f};  // opaque: the store does not show through
const ImVec4 SELECTED_TAB{0.26f, 0.45f, 0.75f, 1.0f};
const ImU32 GROUP_BORDER = IM_COL32(110, 115, 125, 255);
constexpr float GROUP_PADDING = 3.0f;

bool Interactable(const D::Element& element) {
  // Climbs to the root because the drawing walk starts at the content container: a disabled
  // ancestor above it gets no BeginDisabled of its own.
  for (const D::Element* e = &element; e; e = e->Parent())
    if (!e->Enabled()) return false;
  return true;
}

// The colour keyword of a console entry ("<color=yellow>...").
ImVec4 EntryColour(const std::string& entry) {
  static constexpr std::string_view PREFIX = "<color=";
  // rfind from position 0 tests the start of the entry alone, without scanning the rest. An entry
  // without the tag is pure white, one with an unlisted keyword slightly dimmer.
  if (entry.rfind(PREFIX, 0) != 0) return {1, 1, 1, 1};
  // For "<color=yellow>Hi" the prefix is 7 long and '>' is at 13, so the 6 characters "yellow" are
  // the name.
  std::string_view name(entry.data() + PREFIX.size(), entry.find('>') - PREFIX.size());
  if (name == "red") return {1.0f, 0.42f, 0.38f, 1};
  if (name == "yellow") return {1.0f, 0.86f, 0.3f, 1};
  if (name == "magenta") return {1.0f, 0.4f, 1.0f, 1};
  return {0.92f, 0.92f, 0.92f, 1};
}

// "##" plus the element's address: ImGui ids that stay apart for equal texts.
std::string TabLabel(const std::string& text, const void* element) {
  return text + "##" + std::to_string(reinterpret_cast<std::uintptr_t>(element));
}
}  // namespace

void PanelDrawing::Draw(DebugPanel& panel, ImFont* font, float screenWidth, float screenHeight) {
  if (!panel.Visible()) return;
  const float width = std::max(0.0f, std::min(DebugPanel::WIDTH, screenWidth - 2 * DebugPanel::MARGIN));
  // Kept in a member because DrawList is reached through the recursive walk, which does not carry
  // the screen size.
  _listHeight = screenHeight * CONSOLE_HEIGHT_SHARE;
  ImGui::SetNextWindowPos({DebugPanel::MARGIN, DebugPanel::MARGIN});
  // Equal minimum and maximum width fix the width, so the auto-resize flag changes the height
  // alone, up to its share of the screen.
  ImGui::SetNextWindowSizeConstraints({width, 0}, {width, screenHeight * DebugPanel::HEIGHT_SHARE});
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing;
  // Pushed before Begin, which is where the window's background takes its colour.
  ImGui::PushStyleColor(ImGuiCol_WindowBg, BACKING);
  ImGui::Begin("##debug_panel", nullptr, flags);
  ImGui::PushFont(font);
  // Scales whatever size the font was built at to FONT_SIZE. The scale belongs to the window, so
  // it is set back to 1 before End.
  ImGui::SetWindowFontScale(static_cast<float>(DebugPanel::FONT_SIZE) / font->FontSize);
  DrawTabs(panel);
  ImGui::Separator();
  D::DebugPanel* tree = DebugPanel::Panel();
  if (panel.EconomyTabSelected()) {
    DrawEconomy(*panel.Timeline());
  } else if (panel.LevelsTabSelected()) {
    DrawLevelControls(panel);
  } else if (tree && tree->Root()) {
    if (const D::Element* content = tree->Root()->Query("ContentContainer")) DrawChildren(*content);
  }
  ImGui::SetWindowFontScale(1.0f);
  ImGui::PopFont();
  ImGui::End();
  ImGui::PopStyleColor();
}

void PanelDrawing::RunPending() {
  // Moved out and cleared before the call, so the action runs once and may itself store a new one.
  // The explicit nullptr is needed because a moved-from std::function has no specified content.
  std::function<void()> action = std::move(_pending);
  _pending = nullptr;
  if (action) action();
}

void PanelDrawing::DrawTabs(DebugPanel& panel) {
  bool first = true;
  // Draws one tab button and returns whether it was clicked. The colour is pushed and popped under
  // the same flag, which keeps ImGui's style stack balanced.
  auto tab = [&](const std::string& text, bool selected, const void* id) {
    if (!first) ImGui::SameLine();
    first = false;
    if (selected) ImGui::PushStyleColor(ImGuiCol_Button, SELECTED_TAB);
    bool clicked = ImGui::Button(TabLabel(text, id).c_str());
    if (selected) ImGui::PopStyleColor();
    return clicked;
  };
  using FrontTab = DebugPanel::FrontTab;
  // A selected front tab wins over the tree: the tree may still have a selected tab of its own,
  // which is highlighted only while neither front tab is shown.
  const bool levels = panel.LevelsTabSelected(), economy = panel.EconomyTabSelected();
  if (D::DebugPanel* tree = DebugPanel::Panel()) {
    for (D::TabElement* t : tree->Tabs())
      if (tab(t->Text(), !levels && !economy && t->Selected(), t))
        _pending = [&panel, t] {
          // Leaves the front tab first, as Draw prefers it to the tree's content. The element is
          // held by plain pointer, so the action has to run before the tree is rebuilt.
          panel.SelectFrontTab(FrontTab::None);
          t->Click();
        };
  }
  if (tab(DebugPanel::LEVELS_TAB, levels, &panel)) _pending = [&panel] { panel.SelectFrontTab(FrontTab::Levels); };
  // Without a timeline the && stops before the button is drawn, so there is no economy tab at all.
  if (panel.Timeline() && tab(DebugPanel::ECONOMY_TAB, economy, panel.Timeline()))
    _pending = [&panel] { panel.SelectFrontTab(FrontTab::Economy); };
}

void PanelDrawing::DrawEconomy(const EconomyTimeline& timeline) {
  using Row = EconomyTimeline::Row;
  const std::vector<Row>& rows = timeline.Rows();
  const int count = static_cast<int>(rows.size());
  const Row& last = rows.back();
  ImGui::Text("%.0f game seconds, a point every %.0f s", last.second, EconomyTimeline::SECONDS);
  // value reads one number from row i, in the callback form PlotLines asks for; the const_casts
  // only satisfy its void* parameter, as the callbacks just read. now comes in as an integer, so
  // it prints exactly even where a float would round it.
  auto plot = [&](const char* label, float (*value)(void*, int), std::int64_t now) {
    // Both start at 0, so zero is inside the plotted range: balances from 50 to 200 are drawn on a
    // scale of 0 to 220, and negative ones pull the lower end down.
    float low = 0, high = 0;
    for (int i = 0; i < count; ++i) {
      high = std::max(high, value(const_cast<Row*>(rows.data()), i));
      low = std::min(low, value(const_cast<Row*>(rows.data()), i));
    }
    const std::string overlay =
        "now " + std::to_string(now) + ", highest " + std::to_string(static_cast<std::int64_t>(high));
    ImGui::TextUnformatted(label);
    // "##" hides the label here, since it already stands above the plot, yet keeps the two plots'
    // ids apart. The upper bound of at least 1 gives an all-zero series a range that is not empty.
    ImGui::PlotLines((std::string("##") + label).c_str(), value, const_cast<Row*>(rows.data()), count, 0,
                     overlay.c_str(), low, std::max(1.0f, high * 1.1f),
                     {ImGui::GetContentRegionAvail().x, PLOT_HEIGHT});
  };
  plot(
      "Balance", [](void* data, int i) { return static_cast<float>(static_cast<const Row*>(data)[i].balance); },
      last.balance);
  plot(
      "Customers inside",
      [](void* data, int i) { return static_cast<float>(static_cast<const Row*>(data)[i].customersInside); },
      last.customersInside);
}

void PanelDrawing::DrawChildren(const D::Element& element) {
  const bool horizontal = element.HasClass(StyleClasses::horizontalGroup);
  bool first = true;
  for (const auto& child : element.Children()) {
    // Skipped before first is cleared, so a hidden leading child does not make the next one
    // continue a line that was never begun.
    if (child->HasClass(StyleClasses::hidden)) continue;
    if (horizontal && !first) ImGui::SameLine();
    first = false;
    DrawElement(*child);
  }
}

// The first matching cast decides how an element is drawn, so a type derived from another one
// tested here must come before its base. Elements arrive const from the walk, and the controls
// cast that away to change their state.
void PanelDrawing::DrawElement(const D::Element& element) {
  // The address as id scope lets controls with equal texts in different elements work
  // independently.
  ImGui::PushID(&element);
  ImGui::BeginDisabled(!Interactable(element));
  if (auto* group = dynamic_cast<const D::GroupElement*>(&element)) {
    // Foldouts frame themselves; tab groups are the window's content.
    const bool border = !group->Tab() && !group->Expander() && !group->HasClass(StyleClasses::borderless);
    // The ImGui group makes its whole content count as one item, whose rectangle is known only
    // after EndGroup; that is why the border is drawn last. Content from x 10 to 110 gets a border
    // from 7 to 113.
    ImGui::BeginGroup();
    DrawChildren(element);
    ImGui::EndGroup();
    if (border) {
      ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
      ImGui::GetWindowDrawList()->AddRect({lo.x - GROUP_PADDING, lo.y - GROUP_PADDING},
                                          {hi.x + GROUP_PADDING, hi.y + GROUP_PADDING}, GROUP_BORDER, 3.0f);
    }
  } else if (auto* foldout = dynamic_cast<const D::Foldout*>(&element)) {
    auto* f = const_cast<D::Foldout*>(foldout);
    // The element owns the open state: it is imposed before the header is drawn, and the result,
    // changed by a click or not, is written back.
    ImGui::SetNextItemOpen(f->Open());
    bool open = ImGui::CollapsingHeader(f->Text().c_str());
    f->SetOpen(open);
    if (open) {
      ImGui::Indent();
      DrawChildren(element);
      ImGui::Unindent();
    }
  } else if (auto* repeat = dynamic_cast<const D::RepeatButton*>(&element)) {
    auto* r = const_cast<D::RepeatButton*>(repeat);
    ImGui::Button(r->Text().c_str());
    // Press and Release follow the mouse edges directly. Hold is queued for every frame in which
    // the button counts as held, with that frame's duration copied into the action.
    if (ImGui::IsItemActivated()) r->Press();
    if (ImGui::IsItemDeactivated()) r->Release();
    if (r->Held()) {
      float dt = ImGui::GetIO().DeltaTime;
      _pending = [r, dt] { r->Hold(dt); };
    }
  } else if (auto* button = dynamic_cast<const D::Button*>(&element)) {
    auto* b = const_cast<D::Button*>(button);
    if (ImGui::Button(b->Text().c_str())) _pending = [b] { b->Click(); };
  } else if (auto* toggle = dynamic_cast<const D::Toggle*>(&element)) {
    auto* t = const_cast<D::Toggle*>(toggle);
    // The checkbox edits this copy; the element itself changes in RunPending.
    bool value = t->Value();
    if (ImGui::Checkbox(t->Text().c_str(), &value)) _pending = [t, value] { t->SetValue(value); };
  } else if (auto* dropdown = dynamic_cast<const D::Dropdown*>(&element)) {
    auto* d = const_cast<D::Dropdown*>(dropdown);
    const auto& choices = d->Choices();
    const int index = d->Index();
    // An index outside the choices, such as -1 for no selection, shows an empty preview.
    const char* preview = index >= 0 && index < static_cast<int>(choices.size()) ? choices[index].c_str() : "";
    if (ImGui::BeginCombo(d->LabelText().c_str(), preview)) {
      if (_openDropdown != d) d->Press();  // opened this frame: fetch the choices again
      _openDropdown = d;
      // Asks for the choices anew instead of using a size taken earlier, because Press may just
      // have changed them.
      for (int i = 0; i < static_cast<int>(d->Choices().size()); ++i)
        if (ImGui::Selectable(d->Choices()[i].c_str(), i == index)) _pending = [d, i] { d->Select(i); };
      ImGui::EndCombo();
    } else if (_openDropdown == d) {
      // Cleared only by the dropdown that was open, so other closed ones drawn in the same frame
      // leave the mark alone. The next opening then calls Press again.
      _openDropdown = nullptr;
    }
  } else if (auto* label = dynamic_cast<const D::Label*>(&element)) {
    std::string text = ConsoleText(label->Text());
    // Passing the end pointer draws the text as it is, with no format characters interpreted.
    ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
  } else if (auto* list = dynamic_cast<const D::ListView*>(&element)) {
    DrawList(*const_cast<D::ListView*>(list));
  } else {
    // A plain container has no look of its own and just passes the walk on.
    DrawChildren(element);
  }
  ImGui::EndDisabled();
  ImGui::PopID();
}

// Lays out the visible rows in units of text lines and turns them into pixels with line. The row
// layout and the version are kept once per PanelDrawing, so they serve a single list.
void PanelDrawing::DrawList(D::ListView& list) {
  const float height = std::max(ImGui::GetTextLineHeight() * 4, _listHeight);
  ImGui::BeginChild("##list", {0, height}, true, ImGuiWindowFlags_HorizontalScrollbar);
  const float line = ImGui::GetTextLineHeightWithSpacing();
  // Measured before this frame's rows extend the range; afterwards a reader who was at the end
  // would seem to have scrolled up. One pixel of slack absorbs rounding.
  const bool atEnd = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.0f;
  const float scroll = ImGui::GetScrollY() / line;
  _consoleRows.Update(list);
  // One line more than fits covers rows cut off at the edges: a height of 300 with lines of 20
  // asks for 16 lines. Update has to come first, since Visible and Top work on its layout.
  auto [first, last] = _consoleRows.Visible(scroll, height / line + 1);
  for (std::size_t i = first; i < last; ++i) {
    const std::string& text = _consoleRows.Text(i);
    ImGui::SetCursorPosY(_consoleRows.Top(i) * line);
    // The colour comes from the list's raw row, which still has its tag, while the text comes from
    // the prepared one.
    ImGui::PushStyleColor(ImGuiCol_Text, EntryColour(list.Row(i)));
    ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
    ImGui::PopStyleColor();
  }
  // The scroll range covers every row, laid out or not.
  ImGui::SetCursorPosY(_consoleRows.TotalLines() * line);
  // The empty item registers the cursor's position at the bottom and gives SetScrollHereY its
  // target.
  ImGui::Dummy({0, 0});
  const bool grew = list.Version() != _listVersion;
  _listVersion = list.Version();
  // A requested jump to the end applies wherever the reader is; new content moves the view only if
  // it was at the end before.
  if (list.TakeScrollToEnd() || (grew && atEnd)) ImGui::SetScrollHereY(1.0f);
  list.SetScroll(scroll);
  ImGui::EndChild();
}

void PanelDrawing::DrawLevelControls(const DebugPanel& panel) {
  for (const auto& control : panel.LevelControls()) {
    if (control.kind == DebugPanel::LevelControl::Kind::Label) {
      std::string text = ConsoleText(control.text);
      // Goes through "%s" so that a percent sign in the text is not taken as a format.
      ImGui::TextWrapped("%s", text.c_str());
      continue;
    }
    ImGui::BeginDisabled(!control.enabled);
    // Width -1 stretches the button to the right edge, height 0 fits the text. control is const,
    // so its action is copied and does not depend on the list of controls staying as it is.
    if (ImGui::Button(control.text.c_str(), {-1, 0})) _pending = control.press;
    ImGui::EndDisabled();
  }
}

}  // namespace shopfloor
