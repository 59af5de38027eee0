// Property handles: Property<> reaches any property member (ObjectValue, VoidValueChanged,
// InvokeUpdate); Property<T> adds the typed value of a DataModelProperty<T>. A handle over an
// engine reference type also reads and writes properties of a derived reference type (a
// Property<Ref<Component>> over a CameraProperty); its ValueChanged needs the exact type.
#pragma once

#include "mvvm/data_model_property.h"
#include "mvvm/fields_validation.h"
#include "mvvm/handles/data_model_member_reference.h"

namespace corvane::MVVM::Runtime {

template <>
class Property<void> : public DataModelMemberReference {
 public:
  Property() = default;
  explicit Property(DataModelMember* member) { Property::SetReference(member); }

  DataModelMember* Reference() const override { return _property.Get(); }
  void SetReference(DataModelMember* member) override {
    _property = engine::Ref<DataModelProperty<>>(dynamic_cast<DataModelProperty<>*>(member));
  }
  void AfterLoad() override {}

  Boxed ObjectValue() const { return Member()->ObjectValue(); }
  void SetObjectValue(const Boxed& value) { Member()->SetObjectValue(value); }
  EventView<> VoidValueChanged() { return Member()->VoidValueChanged(); }
  void InvokeUpdate() { Member()->InvokeUpdate(); }

  DataModelProperty<>* Member() const { return RequireMember(_property.Get()); }

 protected:
  engine::Ref<DataModelProperty<>> _property;
};

template <class T>
class Property : public Property<> {
 public:
  Property() = default;
  explicit Property(DataModelMember* member) { Property::SetReference(member); }

  void SetReference(DataModelMember* member) override {
    Property<>::SetReference(member);
    _typed = dynamic_cast<DataModelProperty<T>*>(_property.Get());
  }
  void AfterLoad() override { FieldsValidation::Validate<T>(*this, &FieldsValidation::IsPropertyValid<T>); }

  const T& Value() const {
    if constexpr (IS_REF) {
      if (!_typed) {
        // A property of a derived reference type: read through the object it references.
        _converted = T(dynamic_cast<typename RefTarget<T>::type*>(Member()->ReferencedObject()));
        return _converted;
      }
    }
    return Typed()->Value();
  }
  void SetValue(const T& value) {
    if constexpr (IS_REF) {
      if (!_typed) return Member()->SetReferencedObject(value.Get());
    }
    Typed()->SetValue(value);
  }
  void SetValueWithoutNotify(const T& value) { Typed()->SetValueWithoutNotify(value); }
  const T& GetValue() const { return Value(); }
  EventView<const T&, const T&> ValueChanged() { return Typed()->ValueChanged(); }
  operator const T&() const { return Value(); }

  DataModelProperty<T>* Typed() const { return RequireMember(_property.Get() ? _typed : nullptr); }

 private:
  static constexpr bool IS_REF = !std::is_void_v<typename RefTarget<T>::type>;
  DataModelProperty<T>* _typed = nullptr;
  mutable T _converted{};
};

}  // namespace corvane::MVVM::Runtime
