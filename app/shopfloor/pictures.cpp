/*
 * Draws small named pictures out of filled polygons, ellipses and lines. DrawPicture finds the
 * name in a table, fits a square into the caller's frame and passes a Painter to the picture's
 * function, which gives its shapes in unit coordinates with v pointing up. The Painter maps the
 * points to the screen through the frame and multiplies the colours by the tint. Shapes go
 * straight into the draw list, so later ones cover earlier ones and the order within a picture
 * matters.
 */
#include "app/shopfloor/pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace shopfloor {
namespace {

constexpr float TAU = 6.2831853f;
constexpr int ELLIPSE_SEGMENTS = 32;

// Shapes in the frame's unit square; colours multiplied by the tint.
class Painter {
 public:
  // The draw list is held by reference and must outlive the painter; frame and tint are copied.
  Painter(ImDrawList& drawList, const PictureFrame& frame, ImVec4 tint) : _dl(drawList), _f(frame), _tint(tint) {}

  // A convex polygon.
  void Poly(std::initializer_list<ImVec2> points, ImVec4 colour) {
    // Takes at most 16 points; the pictures here pass three or four.
    std::array<ImVec2, 16> screen;
    int n = 0;
    for (ImVec2 p : points) screen[static_cast<std::size_t>(n++)] = _f.At(p.x, p.y);
    _dl.AddConvexPolyFilled(screen.data(), n, Colour(colour));
  }
  // A closed outline, convex or not; width in frame units.
  void Outline(std::initializer_list<ImVec2> points, ImVec4 colour, float width) {
    std::array<ImVec2, 16> screen;
    int n = 0;
    for (ImVec2 p : points) screen[static_cast<std::size_t>(n++)] = _f.At(p.x, p.y);
    // The closed flag joins the last point to the first, so callers do not repeat the first. The
    // longest outline, Juice's, has 10 of the 16 possible points.
    _dl.AddPolyline(screen.data(), n, Colour(colour), ImDrawFlags_Closed, Pixels(width));
  }
  void Line(ImVec2 a, ImVec2 b, ImVec4 colour, float width) {
    _dl.AddLine(_f.At(a.x, a.y), _f.At(b.x, b.y), Colour(colour), Pixels(width));
  }
  void Box(float u0, float v0, float u1, float v1, ImVec4 colour) {
    Poly({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}, colour);
  }
  // An ellipse turned by rotation (radians, counter-clockwise).
  void Ellipse(float cx, float cy, float rx, float ry, ImVec4 colour, float rotation = 0.0f) {
    std::array<ImVec2, ELLIPSE_SEGMENTS> screen;
    float c = std::cos(rotation), s = std::sin(rotation);
    for (int i = 0; i < ELLIPSE_SEGMENTS; ++i) {
      // i / 32 stays below 1, so the first point is not repeated at the end. At i = 8 the angle is
      // a quarter turn: x is 0, y is ry, and rotation moves that point to (cx - ry * s, cy + ry *
      // c).
      float a = TAU * static_cast<float>(i) / ELLIPSE_SEGMENTS;
      float x = rx * std::cos(a), y = ry * std::sin(a);
      screen[static_cast<std::size_t>(i)] = _f.At(cx + x * c - y * s, cy + x * s + y * c);
    }
    _dl.AddConvexPolyFilled(screen.data(), ELLIPSE_SEGMENTS, Colour(colour));
  }
  void Disc(float cx, float cy, float r, ImVec4 colour) { Ellipse(cx, cy, r, r, colour); }
  // A box with round corners of radius r.
  void RoundBox(float u0, float v0, float u1, float v1, float r, ImVec4 colour) {
    constexpr int CORNER = 6;
    std::array<ImVec2, 4 * CORNER> screen;
    // Centres of the corner arcs, counter-clockwise from the upper right, matching the angles
    // below. r may be at most half the shorter side, or the arcs would cross.
    const float cx[4] = {u1 - r, u0 + r, u0 + r, u1 - r}, cy[4] = {v1 - r, v1 - r, v0 + r, v0 + r};
    std::size_t n = 0;
    for (int corner = 0; corner < 4; ++corner)
      for (int i = 0; i < CORNER; ++i) {
        // Dividing by CORNER - 1 lets each arc reach its full quarter turn; the straight sides
        // arise between one arc's end and the next one's start. Corner 1 with i = 0 is at a
        // quarter turn and gives (u0 + r, v1), the left end of the top side.
        float a = TAU / 4 * (static_cast<float>(corner) + static_cast<float>(i) / (CORNER - 1));
        screen[n++] = _f.At(cx[corner] + r * std::cos(a), cy[corner] + r * std::sin(a));
      }
    _dl.AddConvexPolyFilled(screen.data(), static_cast<int>(n), Colour(colour));
  }

 private:
  ImU32 Colour(ImVec4 c) const {
    // Component by component, so white parts take on the tint itself and black ones stay black.
    return ImGui::ColorConvertFloat4ToU32({c.x * _tint.x, c.y * _tint.y, c.z * _tint.z, c.w * _tint.w});
  }
  // Measured along u alone, which is enough in a square frame. A width of 0.045 is 4.5 pixels in a
  // frame of 100, while in one of 20 it would be 0.9 and is raised to 1 to stay visible.
  float Pixels(float width) const { return std::max(1.0f, width * std::hypot(_f.u.x, _f.u.y)); }

  ImDrawList& _dl;
  PictureFrame _f;
  ImVec4 _tint;
};

// Opaque, which leaves transparency to the tint.
ImVec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }
constexpr float EDGE = 0.045f;  // outline width

void Apple(Painter& p) {
  const ImVec4 rim = rgb(0.5f, 0.04f, 0.04f), red = rgb(0.88f, 0.12f, 0.12f);
  // Two lobes over a rounder bottom, first enlarged in the rim colour as an outline.
  for (float grow : {0.035f, 0.0f}) {
    // The second pass covers everything but a rim 0.035 wide. Outlining each disc by itself would
    // leave rim lines inside the apple where the discs overlap.
    ImVec4 c = grow > 0 ? rim : red;
    p.Disc(0.36f, 0.47f, 0.27f + grow, c);
    p.Disc(0.64f, 0.47f, 0.27f + grow, c);
    p.Disc(0.5f, 0.36f, 0.3f + grow, c);
  }
  p.Ellipse(0.34f, 0.55f, 0.07f, 0.11f, rgb(1.0f, 0.62f, 0.6f), 0.3f);
  p.Poly({{0.47f, 0.7f}, {0.53f, 0.7f}, {0.56f, 0.9f}, {0.51f, 0.91f}}, rgb(0.42f, 0.25f, 0.1f));
  p.Ellipse(0.67f, 0.84f, 0.14f, 0.06f, rgb(0.22f, 0.62f, 0.18f), 0.45f);
}

void Milk(Painter& p) {
  const ImVec4 line = rgb(0.3f, 0.36f, 0.48f);
  p.Box(0.28f, 0.08f, 0.72f, 0.68f, rgb(1, 1, 1));
  p.Poly({{0.28f, 0.68f}, {0.72f, 0.68f}, {0.62f, 0.83f}, {0.38f, 0.83f}}, rgb(0.86f, 0.89f, 0.94f));
  p.Box(0.38f, 0.83f, 0.62f, 0.92f, rgb(1, 1, 1));
  p.Box(0.28f, 0.3f, 0.72f, 0.47f, rgb(0.14f, 0.42f, 0.88f));
  // Follows the outer edge of the shapes above point by point, so a change to one of them has to
  // be made here too.
  p.Outline({{0.28f, 0.08f},
             {0.72f, 0.08f},
             {0.72f, 0.68f},
             {0.62f, 0.83f},
             {0.62f, 0.92f},
             {0.38f, 0.92f},
             {0.38f, 0.83f},
             {0.28f, 0.68f}},
            line, EDGE);
  // A thinner crease between the body and the sloping top, which the outline leaves open.
  p.Line({0.28f, 0.68f}, {0.72f, 0.68f}, line, EDGE * 0.6f);
}

void Juice(Painter& p) {
  const ImVec4 orange = rgb(1.0f, 0.56f, 0.08f), line = rgb(0.6f, 0.28f, 0.02f);
  p.RoundBox(0.28f, 0.04f, 0.72f, 0.62f, 0.09f, orange);
  // Begins at 0.56, under the body's upper edge of 0.62, so the two overlap without a gap; the
  // neck in turn begins at 0.72, below this shape's end at 0.74.
  p.Poly({{0.28f, 0.56f}, {0.72f, 0.56f}, {0.58f, 0.74f}, {0.42f, 0.74f}}, orange);
  p.Box(0.42f, 0.72f, 0.58f, 0.84f, orange);
  p.Box(0.39f, 0.84f, 0.61f, 0.95f, rgb(0.2f, 0.55f, 0.22f));
  p.Box(0.28f, 0.2f, 0.72f, 0.42f, rgb(1.0f, 0.88f, 0.6f));
  p.Disc(0.5f, 0.31f, 0.07f, orange);
  // Cuts the lower corners with short slanted edges in place of the body's arcs, and ends at 0.84,
  // where the cap begins.
  p.Outline({{0.28f, 0.1f},
             {0.34f, 0.04f},
             {0.66f, 0.04f},
             {0.72f, 0.1f},
             {0.72f, 0.56f},
             {0.58f, 0.74f},
             {0.58f, 0.84f},
             {0.42f, 0.84f},
             {0.42f, 0.74f},
             {0.28f, 0.56f}},
            line, EDGE);
}

void Bread(Painter& p) {
  const ImVec4 crust = rgb(0.45f, 0.24f, 0.08f), brown = rgb(0.74f, 0.46f, 0.2f);
  for (float grow : {0.035f, 0.0f}) {
    ImVec4 c = grow > 0 ? crust : brown;
    // The upper edge stays at 0.5 in both passes because the ellipse forms the top of the loaf;
    // growing it is not needed for the rim.
    p.RoundBox(0.08f - grow, 0.18f - grow, 0.92f + grow, 0.5f, 0.1f, c);
    p.Ellipse(0.5f, 0.48f, 0.42f + grow, 0.24f + grow, c);
  }
  const ImVec4 cut = rgb(0.93f, 0.75f, 0.48f);
  for (float x : {0.3f, 0.46f, 0.62f}) p.Line({x, 0.5f}, {x + 0.08f, 0.64f}, cut, 0.045f);
}

void Flour(Painter& p) {
  const ImVec4 sack = rgb(0.94f, 0.9f, 0.8f), line = rgb(0.55f, 0.45f, 0.3f);
  for (float grow : {0.035f, 0.0f}) {
    ImVec4 c = grow > 0 ? line : sack;
    p.RoundBox(0.18f - grow, 0.05f - grow, 0.82f + grow, 0.66f + grow, 0.15f, c);
    // Only the outer sides grow. The edges at 0.62, 0.76 and 0.74 lie inside neighbouring parts,
    // where a rim would not be seen.
    p.Poly({{0.36f - grow, 0.62f}, {0.64f + grow, 0.62f}, {0.58f + grow, 0.76f}, {0.42f - grow, 0.76f}}, c);
    p.Poly({{0.42f - grow, 0.74f}, {0.58f + grow, 0.74f}, {0.7f + grow, 0.93f + grow}, {0.3f - grow, 0.93f + grow}}, c);
  }
  // The band covers the narrow place where the two upper pieces meet.
  p.Box(0.38f, 0.71f, 0.62f, 0.78f, rgb(0.62f, 0.4f, 0.18f));
  p.Ellipse(0.5f, 0.34f, 0.1f, 0.15f, rgb(0.84f, 0.7f, 0.4f));
}

void Cheese(Painter& p) {
  const ImVec4 yellow = rgb(1.0f, 0.83f, 0.2f), hole = rgb(0.86f, 0.64f, 0.08f);
  // The outline's mitre reaches past the sharp corner: that corner stands well inside.
  p.Poly({{0.16f, 0.2f}, {0.92f, 0.2f}, {0.92f, 0.74f}}, yellow);
  p.Disc(0.64f, 0.33f, 0.065f, hole);
  p.Disc(0.8f, 0.5f, 0.055f, hole);
  p.Disc(0.82f, 0.29f, 0.04f, hole);
  p.Outline({{0.16f, 0.2f}, {0.92f, 0.2f}, {0.92f, 0.74f}}, rgb(0.85f, 0.48f, 0.08f), EDGE * 1.3f);
}

void Cake(Painter& p) {
  const ImVec4 pink = rgb(0.95f, 0.52f, 0.68f), rim = rgb(0.66f, 0.26f, 0.42f);
  for (float grow : {0.035f, 0.0f}) {
    ImVec4 c = grow > 0 ? rim : pink;
    p.Ellipse(0.5f, 0.16f, 0.36f + grow, 0.1f + grow, c);
    // Grows sideways only: the ellipses at 0.16 and 0.52 close its lower and upper ends and bring
    // their own rim.
    p.Box(0.14f - grow, 0.16f, 0.86f + grow, 0.52f, c);
    p.Ellipse(0.5f, 0.52f, 0.36f + grow, 0.1f + grow, c);
  }
  // The lighter top face has the size of the second pass, so the rim around it stays visible.
  p.Ellipse(0.5f, 0.52f, 0.36f, 0.1f, rgb(1.0f, 0.8f, 0.88f));
  p.Box(0.14f, 0.3f, 0.86f, 0.37f, rgb(1, 1, 1));
  p.Disc(0.5f, 0.66f, 0.085f, rgb(0.8f, 0.06f, 0.12f));
}

void Banknote(Painter& p) {
  const ImVec4 dark = rgb(0.08f, 0.36f, 0.14f);
  // The dark box is 0.04 larger on each side than the green one over it, which leaves a border.
  p.Box(0.04f, 0.22f, 0.96f, 0.78f, dark);
  p.Box(0.08f, 0.26f, 0.92f, 0.74f, rgb(0.42f, 0.78f, 0.42f));
  p.Outline({{0.15f, 0.33f}, {0.85f, 0.33f}, {0.85f, 0.67f}, {0.15f, 0.67f}}, rgb(0.75f, 0.95f, 0.72f), 0.03f);
  p.Disc(0.5f, 0.5f, 0.13f, dark);
  // The note's own green over the dark disc leaves a ring 0.06 wide.
  p.Disc(0.5f, 0.5f, 0.07f, rgb(0.42f, 0.78f, 0.42f));
}

// Points down: it stands over the place it shows.
void Arrow(Painter& p) {
  const ImVec4 line = rgb(0.3f, 0.2f, 0.05f);
  // The shaft reaches 0.04 into the head, so no seam shows between them. White parts let the tint
  // decide the arrow's colour.
  p.Box(0.35f, 0.46f, 0.65f, 0.96f, rgb(1, 1, 1));
  p.Poly({{0.08f, 0.5f}, {0.92f, 0.5f}, {0.5f, 0.04f}}, rgb(1, 1, 1));
  // One concave path around shaft and head together, so no line crosses where they join.
  p.Outline({{0.35f, 0.96f}, {0.35f, 0.5f}, {0.08f, 0.5f}, {0.5f, 0.04f}, {0.92f, 0.5f}, {0.65f, 0.5f}, {0.65f, 0.96f}},
            line, EDGE);
}

struct Entry {
  std::string_view name;
  void (*draw)(Painter&);
};
// The size is written out: a further picture needs it raised, or the initialiser does not compile.
// NAMES follows from this table by itself.
constexpr std::array<Entry, 9> PICTURES = {{{"apple", Apple},
                                            {"milk", Milk},
                                            {"juice", Juice},
                                            {"bread", Bread},
                                            {"flour", Flour},
                                            {"cheese", Cheese},
                                            {"cake", Cake},
                                            {"banknote", Banknote},
                                            {"arrow", Arrow}}};
// The joystick's base and knob: the ellipse inscribed in the whole rectangle.
constexpr std::string_view CIRCLE = "circle";

// Built at compile time with one place more than the table, for the circle, which has no drawing
// function there. Static storage keeps the span from PictureNames valid.
constexpr std::array<std::string_view, PICTURES.size() + 1> NAMES = [] {
  std::array<std::string_view, PICTURES.size() + 1> names{};
  for (std::size_t i = 0; i < PICTURES.size(); ++i) names[i] = PICTURES[i].name;
  names[PICTURES.size()] = CIRCLE;
  return names;
}();

}  // namespace

// Shortens both axes to the shorter length, keeping their directions, and moves the origin by half
// of what was cut off. With origin (0, 100), u (200, 0) and v (0, -100) the side is 100 and the
// result starts at (50, 100) with u (100, 0).
PictureFrame PictureFrame::Square() const {
  float lu = std::hypot(u.x, u.y), lv = std::hypot(v.x, v.y);
  float side = std::min(lu, lv);
  // A frame without extent is returned as it is, since the divisions below need lengths above
  // zero.
  if (side <= 0.0f) return *this;
  ImVec2 su{u.x * side / lu, u.y * side / lu}, sv{v.x * side / lv, v.y * side / lv};
  ImVec2 o{origin.x + (u.x - su.x + v.x - sv.x) / 2, origin.y + (u.y - su.y + v.y - sv.y) / 2};
  return {o, su, sv};
}

std::span<const std::string_view> PictureNames() { return NAMES; }

bool DrawPicture(ImDrawList& drawList, std::string_view name, const PictureFrame& frame, ImVec4 tint) {
  // Handled ahead of the table because it uses the frame unsquared: in a rectangle that is not
  // square it becomes an ellipse.
  if (name == CIRCLE) {
    Painter(drawList, frame, tint).Ellipse(0.5f, 0.5f, 0.5f, 0.5f, rgb(1, 1, 1));
    return true;
  }
  auto it = std::find_if(PICTURES.begin(), PICTURES.end(), [name](const Entry& e) { return e.name == name; });
  if (it == PICTURES.end()) return false;
  PictureFrame square = frame.Square();
  Painter painter(drawList, square, tint);
  it->draw(painter);
  return true;
}

void DrawPlaceholder(ImDrawList& drawList, const PictureFrame& frame, float alpha) {
  // The tint's colour is fixed to white, so magenta and black come out unchanged and alpha alone
  // varies.
  Painter p(drawList, frame.Square(), {1, 1, 1, alpha});
  p.Box(0, 0, 1, 1, rgb(1, 0, 1));
  p.Line({0.1f, 0.1f}, {0.9f, 0.9f}, rgb(0, 0, 0), 0.1f);
  p.Line({0.1f, 0.9f}, {0.9f, 0.1f}, rgb(0, 0, 0), 0.1f);
}

}  // namespace shopfloor
