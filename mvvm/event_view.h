// EventView: the subscribe side of an engine::Event, handed out by members, handles and
// providers so that only the owner can raise. `member.ValueChanged() += callback;`
#pragma once

#include "engine/event.h"

namespace corvane::MVVM::Runtime {

template <class... A>
class EventView {
 public:
  using Handler = typename engine::Event<A...>::Handler;

  explicit EventView(engine::Event<A...>& event) : _event(&event) {}

  void Add(Handler handler) { _event->Add(std::move(handler)); }
  bool Remove(const Handler& handler) { return _event->Remove(handler); }
  template <auto Method, class T>
  void Add(T* instance) { _event->template Add<Method>(instance); }
  template <auto Method, class T>
  bool Remove(T* instance) { return _event->template Remove<Method>(instance); }
  engine::Subscription Subscribe(Handler handler) { return _event->Subscribe(std::move(handler)); }
  template <auto Method, class T>
  engine::Subscription Subscribe(T* instance) { return _event->template Subscribe<Method>(instance); }
  EventView& operator+=(Handler handler) { Add(std::move(handler)); return *this; }
  EventView& operator-=(const Handler& handler) { Remove(handler); return *this; }
  std::size_t Count() const { return _event->Count(); }

 private:
  engine::Event<A...>* _event;
};

}  // namespace corvane::MVVM::Runtime
