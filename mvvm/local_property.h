// LocalProperty<T>: an observable value owned by the object that creates it (no asset, no
// GUID, never saved). Writes compare and notify as members do.
#pragma once

#include <utility>

#include "engine/event.h"
#include "mvvm/boxed.h"
#include "mvvm/event_view.h"
#include "mvvm/member_interfaces.h"
#include "mvvm/value_equality.h"

namespace corvane::MVVM::Runtime {

// Stores the value inline with two events, one without arguments and one carrying the old and new
// value. Typed writes and boxed writes meet in SetValue, which compares, stores and then raises
// both events; SetValueWithoutNotify bypasses the comparison and the events.
template <class T>
class LocalProperty : public IDataModelProperty<>, public IDataModelProperty<T>, public IReadOnlyProperty<T> {
 public:
  using ValueChangedCallback = typename IReadOnlyProperty<T>::ValueChangedCallback;

  LocalProperty() = default;
  explicit LocalProperty(T initial) : _value(std::move(initial)) {}
  // Subscribes before any write, so the callback is not called for the default value.
  explicit LocalProperty(ValueChangedCallback onValueChanged) { _valueChanged.Add(std::move(onValueChanged)); }

  const T& Value() const override { return _value; }
  void SetValue(const T& value) override {
    if (ValueEquality<T>::Equals(_value, value)) return;
    // The old value is kept for the typed event. Going from 3 to 5 stores 5, raises the void
    // event, then raises the typed one with (3, 5).
    T old = std::move(_value);
    _value = value;
    _voidValueChanged.Invoke();
    _valueChanged.Invoke(old, _value);
  }
  void SetValueWithoutNotify(const T& value) override { _value = value; }
  Boxed ObjectValue() const override { return Boxed(_value); }
  void SetObjectValue(const Boxed& value) override { SetValue(Unbox<T>(value)); }
  EventView<> VoidValueChanged() override { return EventView<>(_voidValueChanged); }
  void InvokeUpdate() override {
    _voidValueChanged.Invoke();
    // Nothing has changed here, so subscribers get the current value as both old and new.
    _valueChanged.Invoke(_value, _value);
  }
  const T& GetValue() const override { return _value; }
  EventView<const T&, const T&> ValueChanged() override { return EventView<const T&, const T&>(_valueChanged); }
  operator const T&() const { return _value; }

 private:
  engine::Event<const T&, const T&> _valueChanged;
  engine::Event<> _voidValueChanged;
  T _value{};
};

}  // namespace corvane::MVVM::Runtime
