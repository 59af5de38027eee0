// The user interface of the engine: canvases of rectangles with images, texts, sliders,
// buttons, layout groups and canvas groups, and the pointer events routed to them.
//
// Coordinates: screen pixels, origin bottom-left, y up (engine/input.h). A screen overlay
// canvas's world space is screen pixels; a world-space canvas is placed by its Transform.
//
// For drawing, the front-end calls CollectDrawList (draw_list.h) once per frame, after the
// frame step, and draws the items in order (later on top). Each item gives:
//   - worldCorners (and screenRect on overlay canvases), the rectangle to fill;
//   - color, alpha already multiplied by the canvas groups above the element;
//   - sortingOrder and renderMode of the root canvas (world-space items are projected with
//     the scene camera; overlay items are drawn after the scene);
//   - image: Sprite() (content picture id; empty means a plain rectangle), GetType() (Simple or
//     Filled), GetFillMethod(), FillOrigin(), FillAmount() (0..1), FillClockwise();
//   - text: GetText(), FontSize() in canvas units (times item.scale for world units),
//     Alignment() within the rectangle.
// Elements on inactive objects, disabled components and the trees of disabled canvases are
// not drawn. Layout runs in each root canvas's after-update call (Canvas::LAYOUT_ORDER), so
// the rectangles are current when the frame step returns.
//
// Input: the front-end writes the pointer into engine::PlatformInput; the EventSystem
// (event_system.h) hit-tests the overlay canvases that carry a GraphicRaycaster and sends
// pointer down/up/click and begin-drag/drag/end-drag to the handler interfaces
// (pointer_events.h) implemented by components.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_anchor.h"
