// The subscriber lists of tweens. They follow the rules of engine::Event (subscription order;
// a raise walks a snapshot, so subscribing or unsubscribing inside a callback does not change
// the walk; removing takes the last matching entry) but suit pooled tweens: clearing keeps the
// storage for the next use, and a raise walks the live storage without reference counting.
// Only a change made while a raise walks the list copies it (the walked storage is kept until
// the outermost raise ends).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace corvane::Tweening::Runtime {

template <class Handler>
class CallbackList {
 public:
  void Add(Handler handler) {
    DetachIfWalked();
    _handlers.push_back(std::move(handler));
  }

  // Removes the last entry equal to handler; returns whether one was found.
  bool Remove(const Handler& handler) {
    auto it = std::find(_handlers.rbegin(), _handlers.rend(), handler);
    if (it == _handlers.rend()) return false;
    auto index = std::distance(_handlers.begin(), it.base()) - 1;
    DetachIfWalked();
    _handlers.erase(_handlers.begin() + index);
    return true;
  }

  void Clear() {
    DetachIfWalked();
    _handlers.clear();
  }

  void Reserve(std::size_t count) { _handlers.reserve(count); }
  std::size_t Count() const { return _handlers.size(); }
  bool Empty() const { return _handlers.empty(); }
  // A raise is in progress.
  bool Walking() const { return _depth > 0; }
  // Where the entries are stored (for prefetching).
  const void* Storage() const { return _handlers.data(); }

  // Calls call(handler) for every entry present when the raise starts.
  template <class F>
  [[gnu::always_inline]] inline void Invoke(F&& call) {
    if (_handlers.empty()) return;
    Walk walk(*this);
    // The walked storage stays where it is until the outermost raise ends, even if the list
    // changes meanwhile (DetachIfWalked).
    for (const Handler *it = _handlers.data(), *end = std::to_address(_handlers.cend()); it != end; ++it) call(*it);
  }
  // The same raise with first() called before the entries, as part of it: what first()
  // changes in the list takes effect for later raises.
  template <class First, class F>
  void InvokeAfter(First&& first, F&& call) {
    Walk walk(*this);
    const Handler* it = _handlers.data();
    const Handler* const end = std::to_address(_handlers.cend());
    first();
    for (; it != end; ++it) call(*it);
  }

 private:
  struct Walk {
    [[gnu::always_inline]] explicit Walk(CallbackList& list) : list(list) {
      ++list._depth;
      list._fresh = false;
    }
    [[gnu::always_inline]] ~Walk() {
      if (--list._depth == 0) {
        list._fresh = false;
        if (!list._retired.empty()) list._retired.clear();
      }
    }
    CallbackList& list;
  };

  // Before a change during a raise: the storage a raise may be walking is kept aside and
  // the list continues on a copy. A copy made during the raises in progress is walked by none
  // of them, so later changes modify it in place until another raise starts.
  void DetachIfWalked() {
    if (_depth == 0 || _fresh) return;
    _retired.push_back(std::move(_handlers));
    _handlers = _retired.back();
    _fresh = true;
  }

  // What an inline raise and clearing read first, the storage kept aside last.
  std::vector<Handler> _handlers;
  int _depth = 0;                              // raises in progress
  bool _fresh = false;                         // _handlers was copied after the latest raise started
  std::vector<std::vector<Handler>> _retired;  // storage still walked by a raise
};

}  // namespace corvane::Tweening::Runtime
