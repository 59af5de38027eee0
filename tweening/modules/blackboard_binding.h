// Blackboard bindings of module fields. A module declares a bound field inside its field
// declaration, naming the blackboard field that feeds it:
//
//   template <class F> static void DeclareFields(F& f) {
//     f.Add("_vector", &PositionModule::_vector);
//     BindBlackboardField(f, "_transfromTarget", &PositionModule::_transfromTarget, "transformTarget");
//   }
//
// For the engine's field list this adds the field like any other; for the binding list below
// it records the binding, which an authored tween resolves against the runner's blackboard
// (authoring/blackboard.h). A reference field accepts any reference of the blackboard (the
// object is cast to the field's type when it is copied; another type reads as empty); a value
// field needs a blackboard field of the same type.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/object.h"

namespace corvane::Tweening::Runtime {

class ITweenModule;

// The current value of one blackboard field, as a binding reads it.
struct BlackboardFieldValue {
  const void* value = nullptr;         // the field itself
  engine::Object* object = nullptr;    // its target, for a reference field
};

template <class V>
struct IsObjectRef : std::false_type {};
template <class U>
struct IsObjectRef<engine::Ref<U>> : std::true_type {};

// One bound module field (the binding attribute of the field).
struct BindBlackboardFieldAttribute {
  std::string fieldName;  // the module's field
  std::string FieldPath;  // the blackboard's field
  std::type_index type = typeid(void);
  bool isReference = false;
  std::function<void(ITweenModule& module, const BlackboardFieldValue& value)> assign;
};

template <class T>
class BlackboardBindingList {
 public:
  // Plain fields carry no binding.
  template <class C, class V>
  BlackboardBindingList& Add(const std::string&, V C::*) {
    return *this;
  }
  template <class C, class V>
  void Bind(std::string fieldName, V C::*member, std::string fieldPath) {
    BindBlackboardFieldAttribute b;
    b.fieldName = std::move(fieldName);
    b.FieldPath = std::move(fieldPath);
    b.type = typeid(V);
    b.isReference = IsObjectRef<V>::value;
    if constexpr (IsObjectRef<V>::value) {
      using Target = std::remove_pointer_t<decltype(std::declval<V>().Get())>;
      b.assign = [member](ITweenModule& module, const BlackboardFieldValue& v) {
        static_cast<T&>(module).*member = V(dynamic_cast<Target*>(v.object));
      };
    } else {
      b.assign = [member](ITweenModule& module, const BlackboardFieldValue& v) {
        static_cast<T&>(module).*member = *static_cast<const V*>(v.value);
      };
    }
    _bindings.push_back(std::move(b));
  }
  std::vector<BindBlackboardFieldAttribute>& Bindings() { return _bindings; }

 private:
  std::vector<BindBlackboardFieldAttribute> _bindings;
};

// Declares a module field fed from the blackboard field fieldPath.
template <class F, class C, class V>
void BindBlackboardField(F& f, const std::string& fieldName, V C::*member, const std::string& fieldPath) {
  f.Add(fieldName, member);
  if constexpr (requires { f.Bind(fieldName, member, fieldPath); }) f.Bind(fieldName, member, fieldPath);
}

}  // namespace corvane::Tweening::Runtime
