/*
 * Caches the printed rows with their line offsets, so that a scrolled view finds its rows by
 * binary search. The offsets hold one entry more than the rows, the last being the total, so they
 * are never empty.
 */
#include "app/shopfloor/console_rows.h"

#include <algorithm>

#include "app/shopfloor/console_text.h"
#include "debug/element.h"

namespace shopfloor {

void ConsoleRows::Update(const corvane::Core::Runtime::Debugging::ListView& list) {
  if (list.Version() == _version && list.Count() == _texts.size()) return;
  _version = list.Version();
  _texts.resize(list.Count());
  _tops.assign(1, 0);
  for (std::size_t i = 0; i < _texts.size(); ++i) {
    _texts[i] = ConsoleText(list.Row(i));
    std::size_t lines = 1 + static_cast<std::size_t>(std::count(_texts[i].begin(), _texts[i].end(), '\n'));
    // Rows of 1, 3 and 2 lines give the tops 0, 1, 4, 6.
    _tops.push_back(_tops.back() + lines);
  }
}

std::pair<std::size_t, std::size_t> ConsoleRows::Visible(float scroll, float height) const {
  // The first row ending below the top of the view, the first row starting below its bottom.
  auto first = std::upper_bound(_tops.begin() + 1, _tops.end(), scroll,
                                [](float s, std::size_t top) { return s < static_cast<float>(top); });
  // With those tops, scroll 1 and height 3 give the range [1, 2): row 2 starts at 4, just below
  // the view.
  auto last = std::lower_bound(_tops.begin(), _tops.end() - 1, scroll + height,
                               [](std::size_t top, float bottom) { return static_cast<float>(top) < bottom; });
  std::size_t f = static_cast<std::size_t>(first - (_tops.begin() + 1));
  std::size_t l = static_cast<std::size_t>(last - _tops.begin());
  // A negative height could put last before first; the range is then empty.
  return {f, std::max(f, l)};
}

}  // namespace shopfloor
