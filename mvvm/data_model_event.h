// Event members: DataModelEvent<> raises Invoked; DataModelEvent<T> raises GenericInvoked with
// its data and then Invoked; DataModelEventPreset<T> turns a plain Invoke() into
// Invoke(Preset). Events carry no state: SaveState is false and reading State fails.
#pragma once

#include "engine/event.h"
#include "engine/exceptions.h"
#include "mvvm/data_model_member.h"

namespace corvane::MVVM::Runtime {

// The void default lets DataModelEvent<> name the event without data, which the generic form below
// derives from.
template <class T = void>
class DataModelEvent;

template <>
class DataModelEvent<void> : public DataModelMember, public IDataModelEvent<>, public IReadOnlyEvent<> {
 public:
  bool SaveState() const override { return false; }
  Boxed State() const override { throw engine::NotSupportedException("Specified method is not supported."); }
  // Ignores the state instead of throwing as the getters do.
  void SetState(const Boxed&) override {}
  Boxed DefaultState() const override { throw engine::NotSupportedException("Specified method is not supported."); }

  EventView<> Invoked() override { return EventView<>(_invoked); }
  void Invoke() override { _invoked.Invoke(); }

 private:
  engine::Event<> _invoked;
};

// The using declaration keeps the plain Invoke() visible, which the overload with data would
// otherwise hide. Called on this class, the plain form raises Invoked alone.
template <class T>
class DataModelEvent : public DataModelEvent<>, public IDataModelEvent<T>, public IReadOnlyEvent<T> {
 public:
  using DataModelEvent<>::Invoke;
  using ValueType = T;

  void Invoke(const T& invokeData) override {
    _genericInvoked.Invoke(invokeData);
    // The qualified name bypasses virtual dispatch. A virtual call would reach the Invoke() of
    // DataModelEventPreset, which calls back into this overload, and the two would recurse without
    // end.
    DataModelEvent<>::Invoke();
  }
  EventView<const T&> GenericInvoked() override { return EventView<const T&>(_genericInvoked); }
  const GenericType& GetGenericType() const override { return GenericType::Of<T>(); }

 private:
  engine::Event<const T&> _genericInvoked;
};

template <class T>
class DataModelEventPreset : public DataModelEvent<T> {
 public:
  using DataModelEvent<T>::Invoke;

  // Through the overload with data, so listeners of both GenericInvoked and Invoked are reached.
  void Invoke() override { Invoke(_preset); }

  const T& Preset() const { return _preset; }
  void SetPreset(T preset) { _preset = std::move(preset); }

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    DataModelMember::DeclareFields(f);
    f.Add("preset", &DataModelEventPreset::_preset);
  }

 private:
  T _preset{};
};

// Supplies the generic type that DataModelEvent<> does not define itself.
class VoidEvent : public DataModelEvent<> {
 public:
  const GenericType& GetGenericType() const override { return GenericType::Of<void>(); }
};

}  // namespace corvane::MVVM::Runtime
