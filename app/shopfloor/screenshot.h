// Writes the current GL framebuffer (the frame just drawn, before it is shown) as a PNG.
#pragma once

#include <filesystem>
#include <string>

namespace shopfloor {

// Returns an empty string on success, else what went wrong.
std::string WriteScreenshot(const std::filesystem::path& file, int width, int height);

}  // namespace shopfloor
