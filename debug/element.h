// The debug panel: an on-screen development tool with tabs of nested groups of buttons,
// toggles, dropdowns and labels, and a console tab over the engine log. Its element tree lives
// here, as plain objects the front-end draws and clicks; providers build it through the
// begin/end group protocol of DebugPanel.
//
// Element: a named node with style classes and owned children. The concrete kinds below are
// what the front-end knows how to draw.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/delegate.h"
#include "engine/event.h"

namespace corvane::Core::Runtime::Debugging {

class Element {
 public:
  explicit Element(std::string name = {}) : _name(std::move(name)) {}
  virtual ~Element() = default;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  void AddClass(const std::string& name);
  void RemoveClass(const std::string& name);
  bool HasClass(std::string_view name) const;
  const std::vector<std::string>& Classes() const { return _classes; }

  // Disabled elements ignore clicks (their content too).
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }
  // Hidden by the "hidden" class on itself or an ancestor.
  bool Visible() const;

  Element* Parent() const { return _parent; }
  const std::vector<std::unique_ptr<Element>>& Children() const { return _children; }
  template <class T>
  T* Add(std::unique_ptr<T> child) {
    T* raw = child.get();
    AddChild(std::unique_ptr<Element>(child.release()), _children.size());
    return raw;
  }
  template <class T>
  T* Insert(std::size_t index, std::unique_ptr<T> child) {
    T* raw = child.get();
    AddChild(std::unique_ptr<Element>(child.release()), index);
    return raw;
  }
  // The first descendant with that name, depth first; null when there is none.
  Element* Query(std::string_view name) const;
  template <class T>
  T* Query(std::string_view name) const {
    return dynamic_cast<T*>(Query(name));
  }
  // Every descendant that is a T, depth first.
  template <class T>
  void Collect(std::vector<T*>& out) const {
    for (const auto& c : _children) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      c->Collect(out);
    }
  }

 private:
  void AddChild(std::unique_ptr<Element> child, std::size_t index);

  std::string _name;
  std::vector<std::string> _classes;
  bool _enabled = true;
  Element* _parent = nullptr;
  std::vector<std::unique_ptr<Element>> _children;
};

class Label : public Element {
 public:
  explicit Label(std::string text, std::string name = "Label") : Element(std::move(name)), _text(std::move(text)) {}
  const std::string& Text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }

 private:
  std::string _text;
};

class Button : public Element {
 public:
  explicit Button(std::string text, engine::Action clicked = {}, std::string name = {})
      : Element(std::move(name)), _text(std::move(text)), _clicked(std::move(clicked)) {}
  const std::string& Text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  // A press and release by the user; nothing while this element or an ancestor is disabled.
  virtual void Click();
  void SetClicked(engine::Action clicked) { _clicked = std::move(clicked); }

 protected:
  bool Interactable() const;

 private:
  std::string _text;
  engine::Action _clicked;
};

// Repeats its action while held: first after delay, then every interval (milliseconds).
class RepeatButton : public Button {
 public:
  RepeatButton(std::string text, engine::Action action, long delayMs, long intervalMs)
      : Button(std::move(text)), _action(std::move(action)), _delayMs(delayMs), _intervalMs(intervalMs) {}
  void Press();
  // Advances a held press by dtSeconds of real time, running the action as often as due.
  void Hold(float dtSeconds);
  void Release() { _held = false; }
  bool Held() const { return _held; }
  long DelayMs() const { return _delayMs; }
  long IntervalMs() const { return _intervalMs; }

 private:
  engine::Action _action;
  long _delayMs;
  long _intervalMs;
  bool _held = false;
  double _heldMs = 0;
  double _nextMs = 0;
};

class Toggle : public Element {
 public:
  using Changed = engine::Delegate<void(bool)>;
  Toggle(std::string text, bool value, Changed changed)
      : _text(std::move(text)), _value(value), _changed(std::move(changed)) {}
  const std::string& Text() const { return _text; }
  bool Value() const { return _value; }
  // Calls the change callback when the value changes.
  void SetValue(bool value);
  void Click() { SetValue(!_value); }

 private:
  std::string _text;
  bool _value;
  Changed _changed;
};

class Dropdown : public Element {
 public:
  using ChoicesGetter = std::function<std::vector<std::string>()>;
  using Changed = engine::Delegate<void(int)>;
  Dropdown(std::string label, ChoicesGetter choices, Changed changed, int index);
  const std::string& LabelText() const { return _label; }
  const std::vector<std::string>& Choices() const { return _choices; }
  int Index() const { return _index; }
  // Opening it fetches the choices again.
  void Press();
  // Selects a choice; a change of index calls the change callback.
  void Select(int index);

 private:
  std::string _label;
  ChoicesGetter _getter;
  Changed _changed;
  std::vector<std::string> _choices;
  int _index;
};

// A collapsible section: its children show while it is open.
class Foldout : public Element {
 public:
  Foldout(std::string text, std::string name) : Element(std::move(name)), _text(std::move(text)) {}
  const std::string& Text() const { return _text; }
  bool Open() const { return _open; }
  void SetOpen(bool open) { _open = open; }

 private:
  std::string _text;
  bool _open = true;
};

// A list of text rows of varying height bound to a source; only the rows inside the viewport
// are materialised (Visible).
class ListView : public Element {
 public:
  using Source = std::function<const std::vector<std::string>&()>;
  explicit ListView(Source source) : _source(std::move(source)) {}
  std::size_t Count() const { return _source().size(); }
  const std::string& Row(std::size_t i) const { return _source()[i]; }
  // Row height in lines of text.
  std::size_t RowLines(std::size_t i) const;
  // The rows [first, last) that intersect a viewport of height lines scrolled by scroll lines.
  std::pair<std::size_t, std::size_t> Visible(float scroll, float height) const;
  float TotalLines() const;
  float Scroll() const { return _scroll; }
  void SetScroll(float scroll) { _scroll = scroll; }
  // Asks the front-end to show the last row at its next draw.
  void ScrollToEnd() { _scrollToEnd = true; }
  bool TakeScrollToEnd() {
    bool s = _scrollToEnd;
    _scrollToEnd = false;
    return s;
  }
  // The source changed.
  void Refresh() { ++_version; }
  int Version() const { return _version; }

 private:
  Source _source;
  float _scroll = 0;
  bool _scrollToEnd = false;
  int _version = 0;
};

}  // namespace corvane::Core::Runtime::Debugging
