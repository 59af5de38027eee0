// The draw order of a canvas's tree, shared by drawing and hit testing: depth first, an
// object before its children, children in sibling order; inactive objects and the trees of
// disabled nested canvases are skipped.
#pragma once

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// Calls visit(graphic, depth) for each active and enabled graphic; returns the next depth.
template <class F>
int ForEachGraphic(GameObject* object, F&& visit, int depth = 0) {
  if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) return depth;
  bool hidden = false;
  object->ForEachComponent<Canvas>([&hidden](Canvas* c) { hidden = hidden || !c->Enabled(); });
  if (hidden) return depth;
  object->ForEachComponent<Graphic>([&](Graphic* g) {
    if (g->IsActiveAndEnabled()) visit(g, depth++);
  });
  for (auto& child : object->Children()) depth = ForEachGraphic(child.get(), visit, depth);
  return depth;
}

}  // namespace engine::ui
