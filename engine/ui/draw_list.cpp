/*
 * Flattens the root canvases' trees into one list whose order is the draw order. Items copy the
 * geometry and colour but only point to the canvas, image or text, so use the list while those
 * objects still exist.
 */
#include "engine/ui/draw_list.h"

#include "engine/ui/canvas_walk.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {

void CollectDrawList(std::vector<UiDrawItem>& out) {
  out.clear();
  for (Canvas* canvas : Canvas::RootCanvases()) {
    ForEachGraphic(canvas->GetGameObject(), [&](Graphic* g, int) {
      RectTransform* rect = g->GetRectTransform();
      if (!rect) return;
      UiDrawItem item;
      item.canvas = canvas;
      item.renderMode = canvas->GetRenderMode();
      item.sortingOrder = canvas->SortingOrder();
      item.worldCorners = rect->WorldCorners();
      item.screenRect = rect->ScreenRect();
      item.color = g->DrawColor();
      // Taken from the x axis alone.
      item.scale = g->GetTransform().LossyScale().x;
      item.image = dynamic_cast<const Image*>(g);
      item.text = dynamic_cast<const Text*>(g);
      // Graphics that are neither an image nor a text are left out, so an item has something to
      // draw.
      if (item.image || item.text) out.push_back(item);
    });
  }
}

}  // namespace engine::ui
