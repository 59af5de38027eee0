/*
 * Builds the panel's element tree on each enable and routes added controls into the group that is
 * open. Initialise finds the layout's containers, then adds the main tab, the provider's content,
 * the console and the statically bound buttons, and finally selects a tab. Open groups form a
 * stack above the current tab group, and the Add methods put their element into the innermost one.
 * Update only flips the shown flag; the tree stays built while hidden.
 */
#include "debug/debug_panel.h"

#include <algorithm>
#include <cctype>

#include "core/delayed_calls/delayed_call.h"
#include "debug/binding/debug_panel_button_attribute.h"
#include "debug/console_element.h"
#include "debug/content_provider.h"
#include "debug/style_classes.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/type_registration.h"

namespace corvane::Core::Runtime::Debugging {
namespace {
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  // The size test comes first because std::equal reads as many characters of b as a has. The casts
  // keep negative char values away from std::tolower, where they are undefined.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

const std::vector<DebugPanel*>& DebugPanel::Enabled() { return engine::EnabledInstances<DebugPanel>::All(); }

void DebugPanel::OnEnable() {
  _enabled.Join(this);
  Initialise();
}

void DebugPanel::OnDisable() {
  _enabled.Leave();
  // The tree is kept until the next enable replaces it; only the logger is switched off, and
  // Initialise sets its state again.
  if (Logger* logger = _logger.Get()) logger->SetEnabled(false);
}

Element* DebugPanel::Require(const std::string& name) {
  // Query looks below the root, so a root that itself bears the name is not found.
  Element* found = _root ? _root->Query(name) : nullptr;
  if (!found) engine::Log::Error("Query element with name " + name + " not found", this);
  return found;
}

void DebugPanel::Initialise() {
  _logger = GetComponent<Logger>();
  _contentProvider = GetComponent<ContentProvider>();
  _groupsStack.clear();
  _root = _treeAsset ? _treeAsset->Build() : nullptr;
  // These pointers do not own their elements and refer to the previous tree, so they are reset
  // before anything can return early.
  _tabsRoot = _contentRoot = nullptr;
  _mainTabGroup = _consoleGroup = _currentGroup = nullptr;
  _shown = true;
  auto main = std::make_unique<GroupElement>(GroupOptions::Vertical, std::string(), true);

  _contentRoot = Require("ContentContainer");
  // Without this container _currentGroup stays null, and adding an element later throws in
  // CurrentContent.
  if (!_contentRoot) return;
  _mainTabGroup = _currentGroup = _contentRoot->Add(std::move(main));
  _tabsRoot = Require("TabsContainer");
  if (!_tabsRoot) return;
  AddTab(_baseSettings.mainTabName, _mainTabGroup);

  // The main group and its tab must exist by now, since the provider adds to the current group.
  // Running before the console puts the provider's tabs ahead of the console's.
  if (ContentProvider* provider = _contentProvider.Get()) provider->PopulateContent(*this);

  if (_logger) _logger->SetEnabled(_baseSettings.useConsoleTab);
  if (_baseSettings.useConsoleTab) {
    // Added to the content root directly, not through BeginTabGroup, so a group the provider left
    // open cannot block or swallow the console.
    _consoleGroup = _contentRoot->Add(std::make_unique<GroupElement>(GroupOptions::Vertical, "CONSOLE", true));
    TabElement* tab = AddTab("CONSOLE", _consoleGroup);
    // A logger is added only when the console needs one and none was found beside the panel.
    if (!_logger) _logger = GetGameObject()->AddComponent<Logger>();
    auto* console = _consoleGroup->ContentContainer()->Add(std::make_unique<ConsoleElement>(_logger.Get()));
    ListView* list = console->List();
    tab->onSelect.Add([this, list](TabElement*) {
      corvane::Common::Runtime::DelayedCall::WaitForFrame(this, [list] { list->ScrollToEnd(); });
    });
  }

  if (!_groupsStack.empty()) engine::Log::Error("EndGroup called less times than BeginGroup", this);
  if (_currentGroup != _mainTabGroup) engine::Log::Error("Tab group were not closed with EndTabGroup", this);
  // After a provider that left groups open, this reset makes later additions land in the main tab
  // again.
  _groupsStack.clear();
  _currentGroup = _mainTabGroup;

  if (_useStaticBinding) AddStaticBindings();

  std::vector<TabElement*> tabs = Tabs();
  for (TabElement* tab : tabs) tab->Deselect();
  // The first tab is selected before the configured name is tried, so a name that matches nothing
  // still leaves a selection. Unlike the static bindings, that comparison is case-sensitive.
  if (!tabs.empty()) tabs.front()->Select();
  if (_baseSettings.selectTabWithNameAtStart.enabled)
    for (TabElement* tab : tabs)
      if (tab->Name() == "Tab" + _baseSettings.selectTabWithNameAtStart.value) tab->Select();

  if (_baseSettings.hideAtStart) _shown = false;
}

// Takes only direct children that are tabs, in container order; the pointers stay owned by the
// tree. Gives an empty list while there is no tab container.
std::vector<TabElement*> DebugPanel::Tabs() const {
  std::vector<TabElement*> out;
  if (_tabsRoot)
    for (const auto& child : _tabsRoot->Children())
      if (auto* tab = dynamic_cast<TabElement*>(child.get())) out.push_back(tab);
  return out;
}

// Needs _tabsRoot to be set; Initialise and BeginTabGroup check it before they call.
TabElement* DebugPanel::AddTab(const std::string& name, GroupElement* group) {
  return _tabsRoot->Add(std::make_unique<TabElement>(name, group));
}

GroupElement* DebugPanel::CurrentGroup() const {
  // An open group takes precedence over the tab group, which receives content only when the stack
  // is empty.
  return _groupsStack.empty() ? _currentGroup : _groupsStack.back();
}

Element* DebugPanel::CurrentContent() const {
  GroupElement* group = CurrentGroup();
  if (!group) throw engine::InvalidOperationException("The debug panel has no content container");
  return group->ContentContainer();
}

GroupElement* DebugPanel::BeginGroup(GroupOptions options, const std::string& groupName, bool expanded) {
  // The parent is taken before the push, so the new group nests inside the one that was open until
  // now.
  GroupElement* group = CurrentContent()->Add(std::make_unique<GroupElement>(options, groupName, expanded));
  _groupsStack.push_back(group);
  return group;
}

GroupElement* DebugPanel::EndGroup() {
  if (_groupsStack.empty()) {
    engine::Log::Error("EndGroup called more times than BeginGroup", this);
    return nullptr;
  }
  GroupElement* group = _groupsStack.back();
  _groupsStack.pop_back();
  return group;
}

GroupElement* DebugPanel::BeginTabGroup(const std::string& tabName) {
  // With a group still open, CurrentGroup would keep returning it and the new tab would stay
  // empty, hence the refusal.
  if (!_groupsStack.empty() || !_contentRoot || !_tabsRoot) {
    engine::Log::Error("BeginTabGroup can only be called inside of root group (When all child groups are closed)", this);
    return nullptr;
  }
  // Tab groups are siblings under the content root and do not nest.
  GroupElement* group = _contentRoot->Add(std::make_unique<GroupElement>(GroupOptions::Vertical, std::string(), true));
  AddTab(tabName, group);
  _currentGroup = group;
  return group;
}

GroupElement* DebugPanel::EndTabGroup() {
  // With no tab group open this returns the main group and changes nothing.
  GroupElement* closed = _currentGroup;
  _currentGroup = _mainTabGroup;
  return closed;
}

Button* DebugPanel::AddButton(const std::string& text, engine::Action pressCallback) {
  Button* button = AddElement(std::make_unique<Button>(text, std::move(pressCallback)));
  button->AddClass(StyleClasses::button);
  return button;
}

RepeatButton* DebugPanel::AddRepeatButton(const std::string& text, engine::Action pressCallback, float delay,
                                          float interval) {
  // Delay and interval arrive in seconds and are passed on in whole milliseconds: 0.25 becomes
  // 250.
  RepeatButton* button = AddElement(std::make_unique<RepeatButton>(
      text, std::move(pressCallback), static_cast<long>(delay * 1000), static_cast<long>(interval * 1000)));
  button->AddClass(StyleClasses::button);
  return button;
}

Toggle* DebugPanel::AddToggle(const std::string& text, bool defaultValue, Toggle::Changed onValueChanged) {
  Toggle* toggle = AddElement(std::make_unique<Toggle>(text, defaultValue, std::move(onValueChanged)));
  toggle->AddClass(StyleClasses::toggle);
  return toggle;
}

Label* DebugPanel::AddLabel(const std::string& text) { return AddElement(std::make_unique<Label>(text, std::string())); }

Dropdown* DebugPanel::AddDropdown(const std::string& label, Dropdown::ChoicesGetter choicesGetter,
                                  Dropdown::Changed onValueChanged, int defaultIndex) {
  Dropdown* dropdown =
      AddElement(std::make_unique<Dropdown>(label, std::move(choicesGetter), std::move(onValueChanged), defaultIndex));
  dropdown->AddClass(StyleClasses::dropdown);
  return dropdown;
}

void DebugPanel::AddStaticBindings() {
  using Binding::DebugPanelStaticBinder;
  std::vector<TabElement*> tabs = Tabs();
  std::vector<GroupElement*> groups;
  // Collected once, before any button is placed; groups created further down are not in this list.
  if (_root) _root->Collect(groups);
  for (const auto& bound : DebugPanelStaticBinder::GetBindingsForPanel(_bindingSettings._bindingName)) {
    const auto& attribute = bound.attribute;
    // Both the button's attribute and the panel's settings must allow new groups.
    bool canCreate = attribute.AllowToCreateGroups && _bindingSettings._allowToCreateNewGroups;
    TabElement* tab = nullptr;
    for (TabElement* t : tabs)
      if (EqualsIgnoreCase(t->Name(), "Tab" + attribute.tab)) {
        tab = t;
        break;
      }
    // A tab name that matches none falls back to the first tab.
    if (!tab && !tabs.empty()) tab = tabs.front();
    GroupElement* group = _mainTabGroup;
    // There is no break, so the last group linked to the tab wins; without a match the main group
    // is used.
    for (GroupElement* g : groups)
      if (tab && g->Tab() == tab) group = g;
    if (!group) continue;

    bool missing = false;
    // The last segment names the button, so "a/b/c" walks groups "a" and "b". Writing i + 1 avoids
    // the unsigned wrap that size() - 1 would give for an empty path.
    for (std::size_t i = 0; i + 1 < attribute.path.size(); ++i) {
      const std::string& segment = attribute.path[i];
      auto* next = group->Query<GroupElement>("Group" + segment);
      // canCreate is fixed for the whole path, so a button that is refused here has not left newly
      // created groups behind.
      if (!next && !canCreate) {
        std::string joined;
        for (std::size_t k = 0; k < attribute.path.size(); ++k) joined += (k ? "/" : "") + attribute.path[k];
        engine::Log::Error("Missing hierarchy for Tab" + attribute.tab + "/" + joined +
                               ". You might want to enable _allowToCreateNewGroups",
                           this);
        missing = true;
        break;
      }
      if (!next)
        next = group->ContentContainer()->Add(std::make_unique<GroupElement>(
            attribute.PreferHorizontalGroups ? GroupOptions::Horizontal : GroupOptions::None, segment, true));
      group = next;
    }
    if (missing) continue;
    // An empty path puts the button straight into the tab's group under the method's name.
    std::string name = attribute.path.empty() ? bound.methodName : attribute.path.back();
    Binding::StaticMethod function = bound.info;
    auto* button = group->ContentContainer()->Add(std::make_unique<Button>(name, [function] {
      if (function) function();
    }, name));
    button->AddClass(StyleClasses::button);
  }
}

void DebugPanel::Update() {
  const auto& multitouch = _baseSettings.activateWithMultitouch;
  if (multitouch.enabled) {
    // After a toggle the next 20 updates only count down, so fingers that stay down toggle again
    // on the 21st. The key is still checked meanwhile.
    if (_afterMultitouchFrames > 0) {
      --_afterMultitouchFrames;
    } else if (engine::PlatformInput::TouchCount() >= multitouch.value) {
      ToggleDrawing();
      _afterMultitouchFrames = MULTITOUCH_COOLDOWN_FRAMES;
      // Returns so that the key pressed in the same frame cannot undo the toggle.
      return;
    }
  }
  if (_baseSettings.hideButton.enabled && engine::PlatformInput::GetKeyDown(_baseSettings.hideButton.value))
    ToggleDrawing();
}

ENGINE_REGISTER_TYPE(DebugPanel, "DebugPanel");

}  // namespace corvane::Core::Runtime::Debugging
