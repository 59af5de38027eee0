// DebugPanel: builds its element tree from the layout asset each time it is enabled, fills it
// from the content provider beside it (and the statically bound buttons), and shows or hides it
// with a key or a multi-finger touch.
//
// Decision: the panel owns its document (the element tree built from _treeAsset); the
// front-end draws the enabled panels' trees (Enabled()). Style sheets are the front-end's, so
// the optional extra style sheet of a document is not modelled.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "debug/base_settings.h"
#include "debug/element.h"
#include "debug/group_element.h"
#include "debug/logger.h"
#include "debug/panel_layout.h"
#include "engine/component.h"
#include "engine/enabled_instances.h"
#include "engine/fields.h"

namespace corvane::Core::Runtime::Debugging {

class ContentProvider;

class DebugPanel : public engine::Component {
 public:
  static constexpr int MULTITOUCH_COOLDOWN_FRAMES = 20;

  struct BindingSettings {
    std::string _bindingName = "DebugPanel";
    bool _allowToCreateNewGroups = true;
    template <class T>
    static void DeclareFields(engine::FieldList<T>& f) {
      f.Add("_bindingName", &BindingSettings::_bindingName)
          .Add("_allowToCreateNewGroups", &BindingSettings::_allowToCreateNewGroups);
    }
  };

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_baseSettings", &DebugPanel::_baseSettings)
        .Add("_useStaticBinding", &DebugPanel::_useStaticBinding)
        .Add("_bindingSettings", &DebugPanel::_bindingSettings)
        .Add("_treeAsset", &DebugPanel::_treeAsset);
  }

  // Building, for providers.
  GroupElement* BeginGroup(GroupOptions options, const std::string& groupName, bool expanded);
  GroupElement* BeginGroup(GroupOptions options, bool expanded) { return BeginGroup(options, std::string(), expanded); }
  GroupElement* EndGroup();
  GroupElement* BeginTabGroup(const std::string& tabName);
  GroupElement* EndTabGroup();
  Button* AddButton(const std::string& text, engine::Action pressCallback);
  RepeatButton* AddRepeatButton(const std::string& text, engine::Action pressCallback, float delay, float interval);
  Toggle* AddToggle(const std::string& text, bool defaultValue, Toggle::Changed onValueChanged);
  Label* AddLabel(const std::string& text);
  Dropdown* AddDropdown(const std::string& label, Dropdown::ChoicesGetter choicesGetter,
                        Dropdown::Changed onValueChanged, int defaultIndex);
  template <class T>
  T* AddElement(std::unique_ptr<T> element) {
    return CurrentContent()->Add(std::move(element));
  }
  void ToggleDrawing() { _shown = !_shown; }

  bool Shown() const { return _shown; }
  // The built tree (null before the first enable or when the layout lacks its containers).
  Element* Root() const { return _root.get(); }
  std::vector<TabElement*> Tabs() const;
  GroupElement* MainTabGroup() const { return _mainTabGroup; }
  BaseSettings& Settings() { return _baseSettings; }
  void SetTreeAsset(PanelLayout* layout) { _treeAsset = layout; }
  // The enabled panels, in enabling order: what the front-end draws.
  static const std::vector<DebugPanel*>& Enabled();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Initialise();
  Element* CurrentContent() const;
  GroupElement* CurrentGroup() const;
  TabElement* AddTab(const std::string& name, GroupElement* group);
  void AddStaticBindings();
  Element* Require(const std::string& name);

  BaseSettings _baseSettings = BaseSettings::Default();
  bool _useStaticBinding = true;
  BindingSettings _bindingSettings;
  engine::Ref<PanelLayout> _treeAsset;

  std::unique_ptr<Element> _root;
  engine::Ref<Logger> _logger;
  engine::Ref<ContentProvider> _contentProvider;
  Element* _tabsRoot = nullptr;
  Element* _contentRoot = nullptr;
  std::vector<GroupElement*> _groupsStack;
  std::int32_t _afterMultitouchFrames = 0;
  GroupElement* _mainTabGroup = nullptr;
  GroupElement* _consoleGroup = nullptr;
  GroupElement* _currentGroup = nullptr;
  bool _shown = true;
  engine::EnabledInstances<DebugPanel>::Membership _enabled;
};

}  // namespace corvane::Core::Runtime::Debugging
