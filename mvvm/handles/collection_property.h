// Collection handles: CollectionProperty<T> forwards the list operations and the three events
// of a DataModelCollectionProperty<T>; Count is 0 and IsReadOnly false while it is empty.
#pragma once

#include "mvvm/data_model_collection_property.h"
#include "mvvm/handles/property.h"

namespace corvane::MVVM::Runtime {

template <class T = void>
class CollectionProperty;

// Untyped base of the collection handles, adding nothing to Property<> but a distinct type.
template <>
class CollectionProperty<void> : public Property<> {
 public:
  using Property<>::Property;
};

template <class T>
class CollectionProperty : public CollectionProperty<> {
 public:
  using Member = DataModelCollectionProperty<T>;
  using List = std::vector<T>;

  CollectionProperty() = default;
  explicit CollectionProperty(DataModelMember* member) { CollectionProperty::SetReference(member); }

  // Stores the member through the base first, then caches the typed pointer from what the base
  // kept. Any member other than a DataModelCollectionProperty<T> leaves _typed null, and the
  // forwarding calls then throw the empty-handle error.
  void SetReference(DataModelMember* member) override {
    Property<>::SetReference(member);
    _typed = dynamic_cast<Member*>(_property.Get());
  }
  void AfterLoad() override {
    // T is the element type here. A rejected member is cleared through SetReference(nullptr),
    // which resets _typed together with the base reference.
    FieldsValidation::Validate<T>(*this, &FieldsValidation::IsCollectionPropertyValid<T>);
  }

  const List& Value() const { return Typed()->Value(); }
  void SetValue(const List& value) { Typed()->SetValue(value); }
  void SetValueWithoutNotify(const List& value) { Typed()->SetValueWithoutNotify(value); }
  const List& GetValue() const { return Typed()->GetValue(); }
  EventView<const List&, const List&> ValueChanged() { return Typed()->ValueChanged(); }
  EventView<const T&> ItemAdded() { return Typed()->ItemAdded(); }
  EventView<const T&> ItemRemoved() { return Typed()->ItemRemoved(); }

  typename Member::const_reference Item(int index) const { return Typed()->Item(index); }
  void SetItem(int index, const T& item) { Typed()->SetItem(index, item); }
  int IndexOf(const T& item) const { return Typed()->IndexOf(item); }
  void Insert(int index, const T& item) { Typed()->Insert(index, item); }
  void RemoveAt(int index) { Typed()->RemoveAt(index); }
  // Tests HasTyped itself instead of calling Typed(), which would throw on an empty handle.
  int Count() const { return HasTyped() ? _typed->Count() : 0; }
  bool IsReadOnly() const { return HasTyped() ? _typed->IsReadOnly() : false; }
  void Add(const T& item) { Typed()->Add(item); }
  void Clear() { Typed()->Clear(); }
  bool Contains(const T& item) const { return Typed()->Contains(item); }
  void CopyTo(List& array, int arrayIndex) const { Typed()->CopyTo(array, arrayIndex); }
  bool Remove(const T& item) { return Typed()->Remove(item); }
  // Iteration needs a member: a range-for over an empty handle throws, even though Count() returns
  // 0.
  typename Member::const_iterator begin() const { return Typed()->begin(); }
  typename Member::const_iterator end() const { return Typed()->end(); }

  // Single gate for the forwarding calls: returns a non-null member or throws.
  Member* Typed() const { return RequireMember(HasTyped() ? _typed : nullptr); }

 private:
  // _typed is a raw pointer that does not track the member's lifetime, so it is used only while
  // _property still yields an object.
  bool HasTyped() const { return _property.Get() && _typed; }
  Member* _typed = nullptr;
};

}  // namespace corvane::MVVM::Runtime
