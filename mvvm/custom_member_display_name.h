// Display names of member classes for authoring tools: CustomMemberDisplayName::Register<T>(name)
// at static initialisation, TryGet(type) to read it.
#pragma once

#include <string>
#include <typeindex>

namespace corvane::MVVM::Runtime {

class CustomMemberDisplayName {
 public:
  explicit CustomMemberDisplayName(std::string displayName) : DisplayName(std::move(displayName)) {}
  std::string DisplayName;

  template <class T>
  static bool Register(std::string displayName) {
    Add(typeid(T), std::move(displayName));
    return true;
  }
  static bool TryGet(std::type_index memberType, std::string& displayName);

 private:
  static void Add(std::type_index type, std::string displayName);
};

}  // namespace corvane::MVVM::Runtime
