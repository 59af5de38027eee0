// An authored notification of a runner: calls chosen in content (engine::AuthoredEvent, which
// take no argument) and code listeners that receive the tween. Authored as the array of calls.
#pragma once

#include "engine/authored_event.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "tweening/i_tween.h"

namespace corvane::Tweening::Runtime {

class TweenCallback {
 public:
  using Listener = engine::Delegate<void(ITween& tween)>;

  void AddListener(Listener listener) { _listeners.Add(std::move(listener)); }
  bool RemoveListener(const Listener& listener) { return _listeners.Remove(listener); }
  engine::AuthoredEvent& Authored() { return _authored; }
  const engine::AuthoredEvent& Authored() const { return _authored; }

  // The authored calls in list order, then the listeners in subscription order.
  void Invoke(ITween& tween) const {
    if (!_authored.Calls().empty()) _authored.Invoke();
    _listeners.Invoke(tween);
  }

 private:
  engine::AuthoredEvent _authored;
  engine::Event<ITween&> _listeners;
};

}  // namespace corvane::Tweening::Runtime

namespace engine {

template <>
struct FieldTraits<corvane::Tweening::Runtime::TweenCallback> {
  using Callback = corvane::Tweening::Runtime::TweenCallback;
  static void Load(Callback& v, const Json& j, LoadContext& ctx) { FieldTraits<AuthoredEvent>::Load(v.Authored(), j, ctx); }
  static void Copy(Callback& dst, const Callback& src, CopyContext& ctx) {
    FieldTraits<AuthoredEvent>::Copy(dst.Authored(), src.Authored(), ctx);
  }
  static Json Show(const Callback& v);
};

}  // namespace engine
