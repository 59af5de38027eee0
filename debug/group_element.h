// Groups and tabs of the panel. A group is named "Group" plus its label; its children go into
// its "ContentContainer", which an expandable group keeps inside a foldout "Expander". A tab
// is a button "Tab" plus its label that shows its group while selected.
#pragma once

#include <cstdint>
#include <string>

#include "debug/element.h"

namespace corvane::Core::Runtime::Debugging {

enum class GroupOptions : std::int32_t { None = 0, Horizontal = 1, Vertical = 2, Expandable = 4, Borderless = 8 };
constexpr GroupOptions operator|(GroupOptions a, GroupOptions b) {
  return static_cast<GroupOptions>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(GroupOptions value, GroupOptions flag) {
  return (static_cast<std::int32_t>(value) & static_cast<std::int32_t>(flag)) != 0;
}

class TabElement;

class GroupElement : public Element {
 public:
  GroupElement(GroupOptions options, const std::string& label, bool expanded);
  // Where the group's controls go.
  Element* ContentContainer() const { return _contentContainer; }
  Foldout* Expander() const { return _expander; }
  TabElement* Tab() const { return _tab; }
  void SetTab(TabElement* tab) { _tab = tab; }
  // The foldout's state; false without a foldout.
  bool Expanded() const { return _expander && _expander->Open(); }

 private:
  Element* _contentContainer = nullptr;
  Foldout* _expander = nullptr;
  TabElement* _tab = nullptr;
};

class TabElement : public Button {
 public:
  TabElement(const std::string& label, GroupElement* content);
  GroupElement* Content() const { return _content; }
  bool Selected() const { return _selected; }
  // Deselects the selected sibling tab, shows and enables the content, raises onSelect.
  void Select();
  // Hides and disables the content.
  void Deselect();
  // Selects it unless it is selected already.
  void Click() override;
  engine::Event<TabElement*> onSelect;

 private:
  GroupElement* _content;
  bool _selected = false;
};

}  // namespace corvane::Core::Runtime::Debugging
