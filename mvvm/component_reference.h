// ComponentReference<T>: a component given directly or through a data model property (a
// property holding a T, or a component property whose component is a T). The link mode is
// obsolete and always yields none.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/exceptions.h"
#include "mvvm/handles/property.h"

namespace corvane::MVVM::Runtime {

// Explicit numbers keep each mode's value when the list is reordered; the mode is one of the
// declared fields below.
enum class RefrenceType : std::int32_t {
  DirectReference = 0,
  LinkReference = 1,
  MVVMPropertyReference = 2,
  MVVMComponentReference = 3,
};

// The mode decides which of the three stored sources is read. The other two keep their contents
// and count again once the mode is switched back.
template <class T>
class ComponentReference {
 public:
  ComponentReference() = default;
  // Not explicit, so a plain pointer converts to a reference in direct mode.
  ComponentReference(T* direct) : _directReference(direct) {}

  // Resolves the source anew on each call, so a changed property value shows at the next call.
  // Callers must expect null.
  T* Reference() const {
    switch (_refrenceType) {
      case RefrenceType::DirectReference: return _directReference.Get();
      case RefrenceType::MVVMPropertyReference:
        return _mvvmProperty.HasReference() ? _mvvmProperty.Value().Get() : nullptr;
      case RefrenceType::MVVMComponentReference:
        // A component that is not a T gives null here instead of an error.
        return _mvvmComponentProperty.HasReference() ? dynamic_cast<T*>(_mvvmComponentProperty.Value().Get())
                                                     : nullptr;
      case RefrenceType::LinkReference: return nullptr;
    }
    // Reached when the mode holds a number outside the enum, such as 7, which an enum with a fixed
    // underlying type can carry.
    throw engine::ArgumentOutOfRangeException(
        "Specified argument was out of the range of valid values. (Parameter '_refrenceType')");
  }
  // Sets the mode as well, since Reference() would otherwise go on reading a property.
  void SetDirectReference(T* value) {
    _refrenceType = RefrenceType::DirectReference;
    _directReference = engine::Ref<T>(value);
  }
  // Goes through Reference(), so this implicit conversion can throw too.
  operator T*() const { return Reference(); }

  RefrenceType GetRefrenceType() const { return _refrenceType; }
  Property<engine::Ref<T>>& MVVMProperty() { return _mvvmProperty; }
  Property<engine::Ref<engine::Component>>& MVVMComponentProperty() { return _mvvmComponentProperty; }
  void SetRefrenceType(RefrenceType type) { _refrenceType = type; }

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("refrenceType", &ComponentReference::_refrenceType)
        .Add("directReference", &ComponentReference::_directReference)
        .Add("mvvmProperty", &ComponentReference::_mvvmProperty)
        .Add("mvvmComponentProperty", &ComponentReference::_mvvmComponentProperty);
  }

 private:
  RefrenceType _refrenceType = RefrenceType::DirectReference;
  engine::Ref<T> _directReference;
  Property<engine::Ref<T>> _mvvmProperty;
  Property<engine::Ref<engine::Component>> _mvvmComponentProperty;
};

}  // namespace corvane::MVVM::Runtime
