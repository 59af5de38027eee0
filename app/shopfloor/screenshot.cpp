/*
 * Reads the back buffer, turns it upright with full alpha and saves it, creating the folder when
 * needed.
 */
#include "app/shopfloor/screenshot.h"

#include <stb_image_write.h>

#include <cstdint>
#include <vector>

#include "app/shopfloor/gl.h"

namespace shopfloor {

std::string WriteScreenshot(const std::filesystem::path& file, int width, int height) {
  if (width <= 0 || height <= 0) return "the window has no pixels";
  auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  std::vector<std::uint8_t> pixels(w * h * 4);
  // Rows are packed without padding, as the index arithmetic below expects.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom-up, PNG rows top-down; the window is opaque.
  std::vector<std::uint8_t> flipped(pixels.size());
  // With three rows, output row 0 comes from GL row 2.
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x)
      for (std::size_t c = 0; c < 4; ++c)
        flipped[(y * w + x) * 4 + c] = c == 3 ? 255 : pixels[((h - 1 - y) * w + x) * 4 + c];
  // An error here is not reported by itself; if the folder is still missing, the write below fails
  // and returns the message.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.string().c_str(), width, height, 4, flipped.data(), width * 4))
    return "cannot write " + file.string();
  return {};
}

}  // namespace shopfloor
