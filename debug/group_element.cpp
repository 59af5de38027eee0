/*
 * Builds a group's element subtree and switches tabbed groups on and off. The constructor decides
 * where controls will land: in a container directly under the group, or in one nested in a
 * foldout. A tab and its group hold plain pointers to each other, and selecting a tab deselects
 * selected siblings before it reveals its own group and raises the event.
 */
#include "debug/group_element.h"

#include "debug/style_classes.h"

namespace corvane::Core::Runtime::Debugging {

GroupElement::GroupElement(GroupOptions options, const std::string& label, bool expanded)
    : Element("Group" + label) {
  AddClass(StyleClasses::group);
  auto content = std::make_unique<Element>("ContentContainer");
  if (HasFlag(options, GroupOptions::Vertical)) content->AddClass(StyleClasses::verticalGroup);
  if (HasFlag(options, GroupOptions::Horizontal)) content->AddClass(StyleClasses::horizontalGroup);
  if (HasFlag(options, GroupOptions::Expandable)) {
    _expander = Add(std::make_unique<Foldout>(label, "Expander"));
    _expander->AddClass(StyleClasses::expander);
    // Add hands ownership to the tree and returns the raw pointer, which is why the container
    // stays reachable after the move.
    _contentContainer = _expander->Add(std::move(content));
    _expander->SetOpen(expanded);
  } else {
    if (!label.empty()) Add(std::make_unique<Label>(label));
    _contentContainer = Add(std::move(content));
  }
  if (HasFlag(options, GroupOptions::Borderless)) AddClass(StyleClasses::borderless);
}

TabElement::TabElement(const std::string& label, GroupElement* content)
    : Button(label, {}, "Tab" + label), _content(content) {
  AddClass(StyleClasses::tab);
  if (_content) _content->SetTab(this);
}

void TabElement::Select() {
  // Siblings are found through the parent, so a tab outside a tree deselects no others.
  if (Parent())
    for (const auto& sibling : Parent()->Children())
      if (auto* tab = dynamic_cast<TabElement*>(sibling.get()); tab && tab != this && tab->_selected) tab->Deselect();
  _selected = true;
  AddClass(StyleClasses::selectedTab);
  if (_content) {
    StyleClasses::SetHidden(*_content, false);
    _content->SetEnabled(true);
  }
  onSelect.Invoke(this);
}

void TabElement::Deselect() {
  _selected = false;
  RemoveClass(StyleClasses::selectedTab);
  if (_content) {
    StyleClasses::SetHidden(*_content, true);
    _content->SetEnabled(false);
  }
}

void TabElement::Click() {
  // Clicking the selected tab does not raise onSelect again; calling Select directly does.
  if (!_selected && Interactable()) Select();
}

}  // namespace corvane::Core::Runtime::Debugging
