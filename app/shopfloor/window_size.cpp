#include "app/shopfloor/window_size.h"

#include <algorithm>

namespace shopfloor {
namespace {
// Room kept free above and beside the window for its decorations.
constexpr int TITLE_ROOM = 64;
constexpr int SIDE_ROOM = 16;
// Heights step by 16 so that the width (9/16 of it) is whole.
constexpr int STEP = 16;
constexpr int SMALLEST_HEIGHT = 320;
}  // namespace

WindowSize FitWindowSize(int usableWidth, int usableHeight) {
  if (usableWidth <= 0 || usableHeight <= 0) return FALLBACK_WINDOW;
  int height = std::min({LARGEST_WINDOW.height, usableHeight - TITLE_ROOM, (usableWidth - SIDE_ROOM) * 16 / 9});
  height = std::max(SMALLEST_HEIGHT, height / STEP * STEP);
  return {height / 16 * 9, height};
}

}  // namespace shopfloor
