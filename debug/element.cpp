/*
 * Implements the element tree and the behaviour of its controls without drawing anything. Parents
 * own their children, while children point back so that visibility and the enabled state can be
 * checked up to the root. Controls store a new state before they call back, and the list view
 * measures its rows in text lines.
 */
#include "debug/element.h"

#include <algorithm>

#include "debug/style_classes.h"

namespace corvane::Core::Runtime::Debugging {

void Element::AddClass(const std::string& name) {
  if (!HasClass(name)) _classes.push_back(name);
}
void Element::RemoveClass(const std::string& name) { std::erase(_classes, name); }
bool Element::HasClass(std::string_view name) const {
  return std::find(_classes.begin(), _classes.end(), name) != _classes.end();
}

bool Element::Visible() const {
  // One hidden ancestor hides the whole branch, whatever classes the element itself has.
  for (const Element* e = this; e; e = e->_parent)
    if (e->HasClass(StyleClasses::hidden)) return false;
  return true;
}

void Element::AddChild(std::unique_ptr<Element> child, std::size_t index) {
  child->_parent = this;
  // An index past the end is clamped, so the child is appended. The child must not be null.
  _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(std::min(index, _children.size())), std::move(child));
}

Element* Element::Query(std::string_view name) const {
  // Depth first: a match inside the first child wins over the second child itself. The element it
  // is called on is not tested.
  for (const auto& c : _children) {
    if (c->_name == name) return c.get();
    if (Element* found = c->Query(name)) return found;
  }
  return nullptr;
}

bool Button::Interactable() const {
  for (const Element* e = this; e; e = e->Parent())
    if (!e->Enabled()) return false;
  return true;
}

void Button::Click() {
  if (Interactable() && _clicked) _clicked();
}

void RepeatButton::Press() {
  if (!Interactable()) return;
  // Pressing does not run the action; the first run comes once the delay has been held.
  _held = true;
  _heldMs = 0;
  _nextMs = static_cast<double>(_delayMs);
}

void RepeatButton::Hold(float dtSeconds) {
  if (!_held) return;
  _heldMs += static_cast<double>(dtSeconds) * 1000.0;
  // A long frame catches up: with delay 500 and interval 100, a first Hold of 0.75 s runs the
  // action at 500, 600 and 700. Testing _held again lets an action that ends the hold stop the
  // loop.
  while (_held && _heldMs >= _nextMs) {
    if (_action) _action();
    // At least 1 ms is added, since an interval of 0 would never end the loop.
    _nextMs += static_cast<double>(std::max(_intervalMs, 1L));
  }
}

void Toggle::SetValue(bool value) {
  // Setting the same value again from inside the callback stops here instead of recursing.
  if (_value == value) return;
  _value = value;
  if (_changed) _changed(value);
}

Dropdown::Dropdown(std::string label, ChoicesGetter choices, Changed changed, int index)
    : _label(std::move(label)), _getter(std::move(choices)), _changed(std::move(changed)), _index(index) {
  if (_getter) _choices = _getter();
}

void Dropdown::Press() {
  // Reads the choices afresh on each press; the selected index is left as it was.
  if (_getter) _choices = _getter();
}

void Dropdown::Select(int index) {
  if (index == _index) return;
  _index = index;
  if (_changed) _changed(index);
}

std::size_t ListView::RowLines(std::size_t i) const {
  const std::string& row = Row(i);
  std::size_t lines = 1 + static_cast<std::size_t>(std::count(row.begin(), row.end(), '\n'));
  // A closing line break starts no extra line: "a\nb\n" counts as 2.
  if (!row.empty() && row.back() == '\n') --lines;
  return std::max<std::size_t>(lines, 1);
}

float ListView::TotalLines() const {
  float total = 0;
  for (std::size_t i = 0; i < Count(); ++i) total += static_cast<float>(RowLines(i));
  return total;
}

std::pair<std::size_t, std::size_t> ListView::Visible(float scroll, float height) const {
  // n stands for "not found yet". The result is half-open: rows of 1, 2 and 1 lines with scroll 1
  // and height 2 give {1, 2}, just the middle row. Scrolling past the end gives {n, n}.
  std::size_t n = Count(), first = n, last = n;
  float top = 0;
  for (std::size_t i = 0; i < n; ++i) {
    float bottom = top + static_cast<float>(RowLines(i));
    if (first == n && bottom > scroll) first = i;
    if (top >= scroll + height) {
      last = i;
      break;
    }
    top = bottom;
  }
  if (first == n) return {n, n};
  return {first, last};
}

}  // namespace corvane::Core::Runtime::Debugging
