// The panel's layout asset: a tree of named elements with style classes, authored as
// {"name": ..., "classes": [...], "children": [...]}. The panel needs "TabsContainer" and
// "ContentContainer" in it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "debug/element.h"
#include "engine/asset.h"
#include "engine/fields.h"

namespace corvane::Core::Runtime::Debugging {

struct LayoutNode {
  std::string name;
  std::vector<std::string> classes;
  std::vector<LayoutNode> children;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("name", &LayoutNode::name).Add("classes", &LayoutNode::classes).Add("children", &LayoutNode::children);
  }
};

class PanelLayout : public engine::Asset {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("root", &PanelLayout::root);
  }
  // A fresh element tree of the layout.
  std::unique_ptr<Element> Build() const;

  LayoutNode root;
};

}  // namespace corvane::Core::Runtime::Debugging
