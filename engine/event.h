// The one multicast event type of the code base. Subscribers run in subscription order; a
// raise walks a snapshot of the list (copy-on-write: the list is only copied when it changes
// during a raise), so subscribing or unsubscribing inside a callback does not change the walk
// and a raise allocates nothing. Unsubscribing removes the last matching subscription.
//
// Subscribe returns a Subscription that unsubscribes when destroyed (or at Release()): a
// component keeps it as a member instead of pairing Add and Remove by hand. It removes exactly
// the subscription it made, and does nothing once the event is gone. RemoveTarget drops every
// member-function subscription of one object at once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/delegate.h"

namespace engine {

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& o) noexcept
      : _event(std::move(o._event)), _remove(std::exchange(o._remove, nullptr)), _token(o._token) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Release();
      _event = std::move(o._event);
      _remove = std::exchange(o._remove, nullptr);
      _token = o._token;
    }
    return *this;
  }
  ~Subscription() { Release(); }

  // Unsubscribes now; false when already released, or when the subscription or its event is gone.
  bool Release() {
    auto remove = std::exchange(_remove, nullptr);
    std::shared_ptr<void> event = _event.lock();
    _event.reset();
    return remove && event && remove(event.get(), _token);
  }
  // Whether this still holds a subscription to release (it may have been removed by other means).
  bool Holds() const { return _remove != nullptr && !_event.expired(); }

 private:
  template <class...>
  friend class Event;
  using Remover = bool (*)(void* anchor, std::uint64_t token);
  Subscription(std::weak_ptr<void> event, Remover remove, std::uint64_t token)
      : _event(std::move(event)), _remove(remove), _token(token) {}

  std::weak_ptr<void> _event;
  Remover _remove = nullptr;
  std::uint64_t _token = 0;
};

template <class... A>
class Event {
 public:
  using Handler = Delegate<void(A...)>;

  Event() = default;
  // A copy takes the subscribers but not the scoped subscriptions' link: those stay with the
  // original.
  Event(const Event& o) : _list(o._list) {}
  Event& operator=(const Event& o) {
    _list = o._list;
    return *this;
  }
  Event(Event&& o) noexcept : _list(std::move(o._list)), _anchor(std::move(o._anchor)), _nextToken(o._nextToken) {
    if (_anchor) *_anchor = this;
  }
  Event& operator=(Event&& o) noexcept {
    _list = std::move(o._list);
    _anchor = std::move(o._anchor);
    _nextToken = o._nextToken;
    if (_anchor) *_anchor = this;
    return *this;
  }
  ~Event() = default;

  void Add(Handler handler) {
    if (!handler) return;
    Writable().push_back({std::move(handler), 0});
  }
  // Removes the last subscription equal to handler; returns whether one was found.
  bool Remove(const Handler& handler) {
    return RemoveLast([&handler](const Entry& e) { return e.handler == handler; });
  }
  template <auto Method, class T>
  void Add(T* instance) { Add(Handler::template Bind<Method>(instance)); }
  template <auto Method, class T>
  bool Remove(T* instance) { return Remove(Handler::template Bind<Method>(instance)); }

  // Subscribes for as long as the returned subscription lives.
  Subscription Subscribe(Handler handler) {
    if (!handler) return {};
    if (!_anchor) _anchor = std::make_shared<Event*>(this);
    std::uint64_t token = ++_nextToken;
    Writable().push_back({std::move(handler), token});
    return Subscription(std::weak_ptr<void>(_anchor), &RemoveToken, token);
  }
  template <auto Method, class T>
  Subscription Subscribe(T* instance) { return Subscribe(Handler::template Bind<Method>(instance)); }

  // Drops every member-function subscription of target; returns how many.
  std::size_t RemoveTarget(const void* target) {
    if (!_list || !target) return 0;
    auto matches = [target](const Entry& e) { return e.handler.Target() == target; };
    std::size_t count = static_cast<std::size_t>(std::count_if(_list->begin(), _list->end(), matches));
    if (count) std::erase_if(Writable(), matches);
    return count;
  }

  Event& operator+=(Handler handler) { Add(std::move(handler)); return *this; }
  Event& operator-=(const Handler& handler) { Remove(handler); return *this; }

  void Invoke(A... args) const {
    if (!_list || _list->empty()) return;
    std::shared_ptr<const std::vector<Entry>> snapshot = _list;
    for (const Entry& e : *snapshot) e.handler(args...);
  }
  void operator()(A... args) const { Invoke(args...); }

  bool HasSubscribers() const { return _list && !_list->empty(); }
  std::size_t Count() const { return _list ? _list->size() : 0; }
  void Clear() { _list.reset(); }

 private:
  struct Entry {
    Handler handler;
    std::uint64_t token;  // 0: not scoped
  };

  template <class Match>
  bool RemoveLast(Match match) {
    if (!_list) return false;
    auto it = std::find_if(_list->rbegin(), _list->rend(), match);
    if (it == _list->rend()) return false;
    auto index = std::distance(_list->begin(), it.base()) - 1;
    auto& list = Writable();
    list.erase(list.begin() + index);
    return true;
  }

  static bool RemoveToken(void* anchor, std::uint64_t token) {
    Event* self = *static_cast<Event**>(anchor);
    return self->RemoveLast([token](const Entry& e) { return e.token == token; });
  }

  std::vector<Entry>& Writable() {
    if (!_list)
      _list = std::make_shared<std::vector<Entry>>();
    else if (_list.use_count() > 1)
      _list = std::make_shared<std::vector<Entry>>(*_list);
    return *_list;
  }

  std::shared_ptr<std::vector<Entry>> _list;
  std::shared_ptr<Event*> _anchor;  // scoped subscriptions hold it weakly
  std::uint64_t _nextToken = 0;
};

}  // namespace engine
