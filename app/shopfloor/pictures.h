// The pictures an image can name (Image::Sprite(), a Sprite asset's "picture"), drawn from
// filled shapes with ImGui's draw lists: the content carries no picture files. A picture is
// drawn into a frame, the image's rectangle as its unit square (u right, v up) in screen
// coordinates; every picture but "circle" keeps its proportions in the middle of the frame.
// Its colours are multiplied by the image's colour.
#pragma once

#include <imgui.h>

#include <span>
#include <string_view>

namespace shopfloor {

struct PictureFrame {
  ImVec2 origin;  // (0, 0)
  ImVec2 u;       // (1, 0) - (0, 0)
  ImVec2 v;       // (0, 1) - (0, 0)

  ImVec2 At(float x, float y) const { return {origin.x + u.x * x + v.x * y, origin.y + u.y * x + v.y * y}; }
  // The largest centred frame of square proportions inside this one.
  PictureFrame Square() const;
};

// The names of the pictures DrawPicture knows.
std::span<const std::string_view> PictureNames();

// Draws the picture of that name and returns true, or returns false and draws nothing when the
// name is none of PictureNames().
bool DrawPicture(ImDrawList& drawList, std::string_view name, const PictureFrame& frame, ImVec4 tint);

// What stands in for a picture of an unknown name: a magenta square crossed in black, whatever
// the image's colour (only its alpha applies).
void DrawPlaceholder(ImDrawList& drawList, const PictureFrame& frame, float alpha);

}  // namespace shopfloor
