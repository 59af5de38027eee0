// Property members. DataModelProperty<> is the untyped base (VoidValueChanged, ObjectValue),
// GenericDataModelProperty<T> adds the save flag and the value type, DataModelProperty<T> the
// value: writing compares with ValueEquality and, when it changed, raises VoidValueChanged
// and then ValueChanged(old, new).
#pragma once

#include <utility>

#include "engine/event.h"
#include "engine/exceptions.h"
#include "mvvm/data_model_member.h"
#include "mvvm/member_save.h"
#include "mvvm/value_equality.h"

namespace corvane::MVVM::Runtime {

template <class T = void>
class DataModelProperty;

template <>
class DataModelProperty<void> : public DataModelMember, public IDataModelProperty<> {
 public:
  EventView<> VoidValueChanged() override { return EventView<>(_voidValueChanged); }
  void InvokeUpdate() override {
    if (_voidValueChanged.HasSubscribers()) _voidValueChanged.Invoke();
  }
  // Whether the value type can be held by saved state (engine references never can).
  virtual bool ValueTypeIsValidForSaving() const = 0;
  // For properties holding an engine reference: the referenced object, and a write of one
  // (the invalid-cast error when it is not of the property's type). Handles over a base
  // reference type read and write a derived-type property through these.
  virtual engine::Object* ReferencedObject() const { return nullptr; }
  virtual void SetReferencedObject(engine::Object*) {
    throw engine::InvalidCastException("Specified cast is not valid.");
  }

 protected:
  engine::Event<> _voidValueChanged;
};

// Index of T among the StateValue alternatives, -1 when it is none of them.
template <class T, std::size_t I = 1>
constexpr int StateKindOf() {
  if constexpr (I == std::variant_size_v<StateValue>)
    return -1;
  else if constexpr (std::is_same_v<T, std::variant_alternative_t<I, StateValue>>)
    return static_cast<int>(I);
  else
    return StateKindOf<T, I + 1>();
}

// T is the value type (the element type for collections); Stored is what State holds.
template <class T, class Stored = T>
class GenericDataModelProperty : public DataModelProperty<> {
 public:
  struct EqualityComparer {
    static const EqualityComparer& Default() {
      static const EqualityComparer instance;
      return instance;
    }
    bool Equals(const T& x, const T& y) const { return ValueEquality<T>::Equals(x, y); }
    std::size_t GetHashCode(const T& v) const { return ValueEquality<T>::GetHashCode(v); }
  };

  Boxed ObjectValue() const override { return State(); }
  void SetObjectValue(const Boxed& value) override { SetState(value); }
  bool SaveState() const override { return _saveState && ValueTypeIsValidForSaving(); }
  bool ValueTypeIsValidForSaving() const override { return IS_STATE_VALUE_KIND<Stored>; }
  const GenericType& GetGenericType() const override { return GenericType::Of<T>(); }
  int StateKind() const override { return IS_STATE_VALUE_KIND<Stored> ? StateKindOf<Stored>() : -1; }

  bool SaveStateFlag() const { return _saveState; }
  void SetSaveStateFlag(bool saveState) { _saveState = saveState; }

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    DataModelMember::DeclareFields(f);
    f.Add("saveState", &GenericDataModelProperty::_saveState);
  }

 private:
  bool _saveState = false;
};

template <class T>
class DataModelProperty : public GenericDataModelProperty<T>,
                          public IDataModelProperty<T>,
                          public IReadOnlyProperty<T> {
  using Base = GenericDataModelProperty<T>;

 public:
  using ValueType = T;

  Boxed State() const override { return Boxed(_value); }
  void SetState(const Boxed& state) override { SetValue(Unbox<T>(state)); }
  Boxed DefaultState() const override { return Boxed(_defaultValue); }
  void InvokeUpdate() override {
    this->_voidValueChanged.Invoke();
    _valueChanged.Invoke(_value, _value);
  }

  const T& Value() const override { return _value; }
  void SetValue(const T& value) override {
    if (Base::EqualityComparer::Default().Equals(_value, value)) return;
    T old = std::move(_value);
    _value = value;
    this->_voidValueChanged.Invoke();
    _valueChanged.Invoke(old, _value);
  }
  void SetValueWithoutNotify(const T& value) override { _value = value; }
  const T& GetValue() const override { return _value; }
  EventView<const T&, const T&> ValueChanged() override { return EventView<const T&, const T&>(_valueChanged); }

  const T& DefaultValue() const { return _defaultValue; }
  void SetDefaultValue(T value) { _defaultValue = std::move(value); }

  engine::Object* ReferencedObject() const override {
    if constexpr (!std::is_void_v<typename RefTarget<T>::type>)
      return _value.Get();
    else
      return nullptr;
  }
  void SetReferencedObject(engine::Object* object) override {
    using U = typename RefTarget<T>::type;
    if constexpr (!std::is_void_v<U>) {
      U* typed = dynamic_cast<U*>(object);
      if (object && !typed) throw engine::InvalidCastException("Specified cast is not valid.");
      SetValue(T(typed));
    } else {
      DataModelProperty<>::SetReferencedObject(object);
    }
  }

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    Base::DeclareFields(f);
    f.Add("value", &DataModelProperty::_value).Add("defaultValue", &DataModelProperty::_defaultValue);
  }

 private:
  T _value{};
  T _defaultValue{};
  engine::Event<const T&, const T&> _valueChanged;
};

}  // namespace corvane::MVVM::Runtime
