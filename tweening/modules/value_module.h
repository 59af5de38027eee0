// Animates any value through three functions: a getter read at activation, a setter written on
// every update and a lerper between the start and the goal (unclamped progress).
#pragma once

#include "engine/delegate.h"
#include "tweening/modules/tween_module.h"

namespace corvane::Tweening::Runtime {

template <class T>
class ValueModule final : public TweenModule<ValueModule<T>> {
 public:
  using ValueGetter = engine::Delegate<T()>;
  using ValueSetter = engine::Delegate<void(T value)>;
  using ValueLerper = engine::Delegate<T(T from, T to, float time)>;

  static ValueModule* Get(ValueGetter getter, ValueSetter setter, ValueLerper lerper, T toValue) {
    ValueModule* m = TweenModule<ValueModule<T>>::GetInstance();
    m->_getter = std::move(getter);
    m->_setter = std::move(setter);
    m->_lerper = std::move(lerper);
    m->_value = std::move(toValue);
    return m;
  }

  bool RelativeValues() const override { return false; }
  void OnUpdate(float p) override { _setter(_lerper(_fromValue, _toValue, p)); }
  void CopyValuesTo(ValueModule& to) const override {
    to._getter = _getter;
    to._setter = _setter;
    to._lerper = _lerper;
    to._value = _value;
  }

 protected:
  void Activate() override {
    _fromValue = _getter();
    _toValue = _value;
  }

 private:
  ValueGetter _getter;
  ValueSetter _setter;
  ValueLerper _lerper;
  T _value{};
  // Run-time state.
  T _toValue{};
  T _fromValue{};
};

}  // namespace corvane::Tweening::Runtime
