// BindingUtil: the binding references of a bindable. Reflection binding lists a class's
// marked handle fields through an explicit declaration instead of reflection:
//
//   static void DeclareBindMembers(BindMemberList<MyText>& m) { m.Add("value", &MyText::_value); }
//   BINDING_REGISTER_MEMBERS(MyText);   // in the .cpp
//
// A field may be a member handle, a value provider, or a std::vector / std::array of them.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "mvvm/data_model_bindable.h"
#include "mvvm/handles/data_model_member_reference.h"
#include "mvvm/member_interfaces.h"
#include "engine/type_registry.h"
#include "mvvm/member_reference.h"

namespace corvane::MVVM::Runtime {

template <class V>
inline constexpr bool IS_VALID_BIND_TYPE =
    std::is_base_of_v<DataModelMemberReference, V> || std::is_base_of_v<IValueProvider, V>;

struct ValidMemberInfo {
  std::string name;
  std::function<void(void* self, std::vector<MemberReference>& out)> references;
};

template <class T>
class BindMemberList {
 public:
  template <class C, class V>
  BindMemberList& Add(std::string name, V C::*field);
  std::vector<ValidMemberInfo>& Infos() { return _infos; }

 private:
  std::vector<ValidMemberInfo> _infos;
};

class BindingUtil {
 public:
  // Reflection references (when enabled), then the bindable's used members.
  static void GetAllReferences(IDataModelBindable& bindable, std::vector<MemberReference>& out);
  template <class V>
  static MemberReference GetReference(V& value) {
    if constexpr (std::is_base_of_v<DataModelMemberReference, V>)
      return DefualtReference(value);
    else if constexpr (std::is_base_of_v<IValueProvider, V>)
      return ValueProviderReference(value);
    else
      return InvalidReference();
  }
  template <class V>
  static constexpr bool IsValidType() {
    return IS_VALID_BIND_TYPE<V>;
  }
  // The declared bind members of the bindable's exact class (empty when it declares none).
  static const std::vector<ValidMemberInfo>& GetValidMembers(std::type_index type);
  static void GetReflectionsReferences(IDataModelBindable& target, std::vector<MemberReference>& out);

  template <class T>
  static bool RegisterMembers() {
    BindMemberList<T> list;
    T::DeclareBindMembers(list);
    Register(typeid(T), std::move(list.Infos()));
    return true;
  }

 private:
  static void Register(std::type_index type, std::vector<ValidMemberInfo> infos);
};

template <class T>
template <class C, class V>
BindMemberList<T>& BindMemberList<T>::Add(std::string name, V C::*field) {
  static_assert(std::is_base_of_v<C, T>, "field of another type");
  ValidMemberInfo info;
  info.name = std::move(name);
  info.references = [field](void* self, std::vector<MemberReference>& out) {
    V& value = static_cast<T*>(self)->*field;
    if constexpr (requires { typename V::value_type; value.begin(); }) {
      if constexpr (IS_VALID_BIND_TYPE<typename V::value_type>)
        for (auto& e : value) out.push_back(BindingUtil::GetReference(e));
    } else if constexpr (IS_VALID_BIND_TYPE<V>) {
      out.push_back(BindingUtil::GetReference(value));
    }
  };
  _infos.push_back(std::move(info));
  return *this;
}

}  // namespace corvane::MVVM::Runtime

#define BINDING_REGISTER_MEMBERS(Type)                           \
  static const bool ENGINE_CONCAT(binding_registered_, __COUNTER__) = \
      ::corvane::MVVM::Runtime::BindingUtil::RegisterMembers<Type>()
