// The window's default size: the phone's portrait shape (9:16) at most 540 x 960, as large as
// the display's usable area allows with room left for the window's title bar (and for a panel
// where the usable area does not leave one out). A 1366 x 768 screen gets 396 x 704, a
// 1280 x 720 one 369 x 656.
#pragma once

namespace shopfloor {

struct WindowSize {
  int width = 0;
  int height = 0;
};

inline constexpr WindowSize LARGEST_WINDOW{540, 960};
// Used when the display cannot be asked.
inline constexpr WindowSize FALLBACK_WINDOW{360, 640};

// usableWidth/usableHeight: the display's area for windows, in window coordinates.
WindowSize FitWindowSize(int usableWidth, int usableHeight);

}  // namespace shopfloor
