// The contracts of data model members and of the objects that stand in for them (handles,
// value providers, local properties). Events are exposed as EventView subscribe sides;
// callbacks are engine delegates, called in subscription order. A generic contract and its
// untyped form share a name: IDataModelProperty<> is untyped, IDataModelProperty<T> typed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/delegate.h"
#include "mvvm/boxed.h"
#include "mvvm/event_view.h"

namespace corvane::MVVM::Runtime {

// Splits access to members into small abstract contracts, so the same object can serve code that
// knows its value type and code that does not. Untyped forms pass Boxed values and events without
// arguments; typed forms pass const T&. The void forms are separate specializations, not bases of
// the typed ones, so a class that offers both must inherit both, as LocalProperty does.
template <class T = void>
class Property;
// The void default is stated on this first declaration and may not be repeated on the definition
// below.
template <class T = void>
class IDataModelProperty;
template <class T = void>
class IDataModelCollectionProperty;
template <class T = void>
class IDataModelEvent;
template <class T = void>
class IReadOnlyEvent;

// Identity is the GUID text plus an integer hash, and lookups in a model's member cache go by the
// hash. State travels boxed, so callers need not know the value type.
class IDataModelMember {
 public:
  virtual ~IDataModelMember() = default;
  virtual const std::string& GUID() const = 0;
  virtual std::int32_t GUIDHash() const = 0;
  virtual bool SaveState() const = 0;
  virtual Boxed State() const = 0;
  virtual void SetState(const Boxed& state) = 0;
  virtual Boxed DefaultState() const = 0;
};

template <>
class IDataModelProperty<void> {
 public:
  using VoidValueChangedCallback = engine::Delegate<void()>;
  virtual ~IDataModelProperty() = default;
  virtual Boxed ObjectValue() const = 0;
  virtual void SetObjectValue(const Boxed& value) = 0;
  // Named apart from ValueChanged because a class implementing both contracts could not overload
  // two functions that differ only in return type.
  virtual EventView<> VoidValueChanged() = 0;
  virtual void InvokeUpdate() = 0;
};

template <class T>
class IDataModelProperty {
 public:
  virtual ~IDataModelProperty() = default;
  // Returns a reference, so an implementation needs storage that outlives the call, such as a
  // field.
  virtual const T& Value() const = 0;
  virtual void SetValue(const T& value) = 0;
  virtual void SetValueWithoutNotify(const T& value) = 0;
};

template <class T>
class IReadOnlyProperty {
 public:
  using ValueChangedCallback = engine::Delegate<void(const T& oldValue, const T& newValue)>;
  virtual ~IReadOnlyProperty() = default;
  virtual const T& GetValue() const = 0;
  virtual EventView<const T&, const T&> ValueChanged() = 0;
};

// Marker of collection members.
template <>
class IDataModelCollectionProperty<void> {
 public:
  virtual ~IDataModelCollectionProperty() = default;
};

template <class T>
class IDataModelCollectionProperty {
 public:
  using ItemAddedCallback = engine::Delegate<void(const T& item)>;
  using ItemRemovedCallback = engine::Delegate<void(const T& item)>;
  virtual ~IDataModelCollectionProperty() = default;
  virtual EventView<const T&> ItemAdded() = 0;
  virtual EventView<const T&> ItemRemoved() = 0;
};

template <>
class IDataModelEvent<void> {
 public:
  virtual ~IDataModelEvent() = default;
  virtual void Invoke() = 0;
};

template <class T>
class IDataModelEvent {
 public:
  virtual ~IDataModelEvent() = default;
  // Can stand beside the untyped Invoke() in one class, since the parameter tells the overloads
  // apart.
  virtual void Invoke(const T& invokeData) = 0;
};

template <>
class IReadOnlyEvent<void> {
 public:
  using VoidCallback = engine::Delegate<void()>;
  virtual ~IReadOnlyEvent() = default;
  virtual EventView<> Invoked() = 0;
};

template <class T>
class IReadOnlyEvent {
 public:
  using GenericCallback = engine::Delegate<void(const T& invokeData)>;
  virtual ~IReadOnlyEvent() = default;
  // Has its own name because Invoked() takes no arguments either and differs only in its return
  // type.
  virtual EventView<const T&> GenericInvoked() = 0;
};

class IValueProvider {
 public:
  virtual ~IValueProvider() = default;
  // ValueProviderReference asks this before it takes the address of the handle from GetProperty().
  virtual bool InPropertyMode() const = 0;
  // The provider's member handle.
  virtual Property<>& GetProperty() = 0;
};

}  // namespace corvane::MVVM::Runtime
