// A PNG screenshot read back as RGB pixels, for the tests that look at the window.
#pragma once

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

namespace app_testing {

struct PngImage {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
  const unsigned char* At(int x, int y) const { return pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3; }
};

// Empty pixels when the file cannot be read.
inline PngImage Load(const std::string& file) {
  PngImage image;
  int channels = 0;
  image.pixels.reset(stbi_load(file.c_str(), &image.width, &image.height, &channels, 3));
  return image;
}

// The pixel has the colour's hue: the same direction in RGB space at 30% to 105% of its
// brightness.
inline bool OfHue(const unsigned char* p, float r, float g, float b) {
  const float len = std::sqrt(r * r + g * g + b * b);
  float pr = p[0] / 255.0f, pg = p[1] / 255.0f, pb = p[2] / 255.0f;
  float plen = std::sqrt(pr * pr + pg * pg + pb * pb);
  if (plen < 0.3f * len || plen > 1.05f * len) return false;
  return (pr * r + pg * g + pb * b) / (plen * len) > 0.9985f;
}

// Pixels of the colour's hue inside the rectangle [x0, x1) x [y0, y1), top-left origin.
inline int HueCount(const PngImage& image, float r, float g, float b, int x0, int y0, int x1, int y1) {
  int hits = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x)
      if (OfHue(image.At(x, y), r, g, b)) ++hits;
  return hits;
}

}  // namespace app_testing
