// ValueProvider<T>: an embedded value that is either a member handle (mode Property) or an
// inline value (mode Value). In value mode writes store silently and subscribing fails.
// SetValueWithoutNotify always stores the inline value, also in property mode.
// Authored form: {"mode": 0 or 1, "property": {"asset": id}, "value": ...}.
#pragma once

#include <cstdint>

#include "engine/exceptions.h"
#include "mvvm/handles/property.h"

namespace corvane::MVVM::Runtime {

// Routes reads and writes by _mode to either the inline _value or the _property handle. Both
// fields exist in either mode, and only the mode decides which one Value() and SetValue() use.
// Boxed access goes through those two methods, while subscriptions and InvokeUpdate pass through
// InProperty(), which checks the mode first.
template <class T>
class ValueProvider : public IDataModelProperty<T>,
                      public IReadOnlyProperty<T>,
                      public IDataModelProperty<>,
                      public IValueProvider {
 public:
  // The numbers are the authored ones, so reordering or renumbering would change what existing
  // content means.
  enum class Mode : std::int32_t { Property = 0, Value = 1 };

  ValueProvider() = default;
  ValueProvider(T value) : _mode(Mode::Value), _value(std::move(value)) {}
  // Copies the handle, not the member, so both handles refer to the same member.
  explicit ValueProvider(const Runtime::Property<T>& property) : _mode(Mode::Property), _property(property) {}

  Mode GetMode() const { return _mode; }

  const T& Value() const override {
    switch (_mode) {
      case Mode::Value: return _value;
      case Mode::Property: return _property.Value();
    }
    // Reached when _mode holds a number other than 0 or 1, which an enum with a fixed underlying
    // type can do.
    ThrowMode();
  }
  void SetValue(const T& value) override {
    switch (_mode) {
      case Mode::Value: _value = value; return;
      case Mode::Property: _property.SetValue(value); return;
    }
    ThrowMode();
  }
  void SetValueWithoutNotify(const T& value) override { _value = value; }
  const T& GetValue() const override { return Value(); }
  Boxed ObjectValue() const override { return Boxed(Value()); }
  void SetObjectValue(const Boxed& value) override { SetValue(Unbox<T>(value)); }

  EventView<const T&, const T&> ValueChanged() override { return InProperty().ValueChanged(); }
  EventView<> VoidValueChanged() override { return InProperty().VoidValueChanged(); }
  void InvokeUpdate() override { InProperty().InvokeUpdate(); }

  bool InPropertyMode() const override { return _mode == Mode::Property; }
  // Returns the handle in value mode too, where Value() ignores it, so callers check
  // InPropertyMode() first.
  Runtime::Property<>& GetProperty() override { return _property; }
  Runtime::Property<T>& GetTypedProperty() { return _property; }

  operator const T&() const { return Value(); }

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("mode", &ValueProvider::_mode).Add("property", &ValueProvider::_property).Add("value", &ValueProvider::_value);
  }

 private:
  [[noreturn]] static void ThrowMode() { throw engine::NotSupportedException("Specified method is not supported."); }
  Runtime::Property<T>& InProperty() {
    if (_mode != Mode::Property) ThrowMode();
    return _property;
  }

  // A default-constructed provider is therefore in property mode with an unset handle, and needs a
  // member before it is read.
  Mode _mode = Mode::Property;
  Runtime::Property<T> _property;
  T _value{};
};

}  // namespace corvane::MVVM::Runtime
