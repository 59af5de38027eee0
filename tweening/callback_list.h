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

  std::size_t Count() const { return _handlers.size(); }
  bool Empty() const { return _handlers.empty(); }

  // Calls call(handler) for every entry present when the raise starts.
  template <class F>
  void Invoke(F&& call) {
    const std::size_t n = _handlers.size();
    if (n == 0) return;
    Walk walk(*this);
    const Handler* entries = _handlers.data();
    for (std::size_t i = 0; i < n; ++i) call(entries[i]);
  }

 private:
  struct Walk {
    explicit Walk(CallbackList& list) : list(list), epoch(list._epoch) {
      ++list._walkers;
      ++list._depth;
    }
    ~Walk() {
      if (epoch == list._epoch) --list._walkers;
      if (--list._depth == 0) list._retired.clear();
    }
    CallbackList& list;
    std::uint32_t epoch;
  };

  void DetachIfWalked() {
    if (_walkers == 0) return;
    _retired.push_back(std::move(_handlers));
    _handlers = _retired.back();
    _walkers = 0;
    ++_epoch;
  }

  std::vector<Handler> _handlers;
  std::vector<std::vector<Handler>> _retired;  // storage still walked by a raise
  std::uint32_t _epoch = 0;                    // changes whenever the storage is replaced
  int _walkers = 0;                            // raises walking the current storage
  int _depth = 0;                              // raises in progress
};

}  // namespace corvane::Tweening::Runtime
