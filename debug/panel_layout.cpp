/*
 * Turns the authored layout tree into live elements by recursion, adding children in their
 * authored order.
 */
#include "debug/panel_layout.h"

#include "engine/type_registration.h"

namespace corvane::Core::Runtime::Debugging {
namespace {
std::unique_ptr<Element> BuildNode(const LayoutNode& node) {
  auto element = std::make_unique<Element>(node.name);
  for (const std::string& c : node.classes) element->AddClass(c);
  for (const LayoutNode& child : node.children) element->Add(BuildNode(child));
  return element;
}
}  // namespace

// Only reads root, so one asset can be built repeatedly, each caller owning its own tree.
std::unique_ptr<Element> PanelLayout::Build() const { return BuildNode(root); }

ENGINE_REGISTER_TYPE(PanelLayout, "PanelLayout");

}  // namespace corvane::Core::Runtime::Debugging
