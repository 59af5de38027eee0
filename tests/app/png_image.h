// A PNG screenshot read back as RGB pixels, for the tests that look at the window.
#pragma once

#include <stb_image.h>

#include <cstddef>
#include <memory>
#include <string>

namespace app_testing {

struct Image {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
  const unsigned char* At(int x, int y) const { return pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3; }
};

// Empty pixels when the file cannot be read.
inline Image Load(const std::string& file) {
  Image image;
  int channels = 0;
  image.pixels.reset(stbi_load(file.c_str(), &image.width, &image.height, &channels, 3));
  return image;
}

}  // namespace app_testing
