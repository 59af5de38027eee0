// The one multicast event type of the code base. Subscribers run in subscription order; a
// raise walks a snapshot of the list (copy-on-write: the list is only copied when it changes
// during a raise), so subscribing or unsubscribing inside a callback does not change the walk
// and a raise allocates nothing. Unsubscribing removes the last matching subscription.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/delegate.h"

namespace engine {

template <class... A>
class Event {
 public:
  using Handler = Delegate<void(A...)>;

  void Add(Handler handler) {
    if (!handler) return;
    Writable().push_back(std::move(handler));
  }
  // Removes the last subscription equal to handler; returns whether one was found.
  bool Remove(const Handler& handler) {
    if (!_list) return false;
    auto it = std::find(_list->rbegin(), _list->rend(), handler);
    if (it == _list->rend()) return false;
    auto index = std::distance(_list->begin(), it.base()) - 1;
    auto& list = Writable();
    list.erase(list.begin() + index);
    return true;
  }
  template <auto Method, class T>
  void Add(T* instance) { Add(Handler::template Bind<Method>(instance)); }
  template <auto Method, class T>
  bool Remove(T* instance) { return Remove(Handler::template Bind<Method>(instance)); }

  Event& operator+=(Handler handler) { Add(std::move(handler)); return *this; }
  Event& operator-=(const Handler& handler) { Remove(handler); return *this; }

  void Invoke(A... args) const {
    if (!_list || _list->empty()) return;
    std::shared_ptr<const std::vector<Handler>> snapshot = _list;
    for (const Handler& h : *snapshot) h(args...);
  }
  void operator()(A... args) const { Invoke(args...); }

  bool HasSubscribers() const { return _list && !_list->empty(); }
  std::size_t Count() const { return _list ? _list->size() : 0; }
  void Clear() { _list.reset(); }

 private:
  std::vector<Handler>& Writable() {
    if (!_list)
      _list = std::make_shared<std::vector<Handler>>();
    else if (_list.use_count() > 1)
      _list = std::make_shared<std::vector<Handler>>(*_list);
    return *_list;
  }

  std::shared_ptr<std::vector<Handler>> _list;
};

}  // namespace engine
