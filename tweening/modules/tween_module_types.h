// The module types that authored tweens can hold: each registers once by name with its field
// declaration (which also names its blackboard bindings), in its .cpp:
//
//   TWEEN_REGISTER_MODULE(PositionModule, "PositionModule");
//
// An authored module is {"type": "PositionModule", "fields": {...}}: the FieldTraits below
// load it as a new instance of that type, copy it with a template (references remapped) and
// show it in the inspector.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/fields.h"
#include "engine/type_registry.h"
#include "tweening/i_tween_module.h"
#include "tweening/modules/blackboard_binding.h"

namespace corvane::Tweening::Runtime {

// Authoring-tool markers of a module type.
struct TweenModuleDescriptionAttribute {
  static constexpr const char* DEFAULT_DESC = "DEFAULT DESCRIPTION (Modify it in attribute constructor)";
  std::string _description = DEFAULT_DESC;
};
struct ExcludeTweenModuleFromEditorAttribute {
  bool excluded = true;
};

struct TweenModuleType {
  std::string name;
  std::type_index type = typeid(void);
  std::unique_ptr<ITweenModule> (*create)() = nullptr;
  void* (*self)(ITweenModule*) = nullptr;
  const void* (*constSelf)(const ITweenModule*) = nullptr;
  std::vector<engine::FieldInfo> fields;
  std::vector<BindBlackboardFieldAttribute> bindings;
  TweenModuleDescriptionAttribute description;
  bool excludedFromEditor = false;
};

class TweenModuleTypes {
 public:
  template <class T>
  static bool Register(std::string name, TweenModuleDescriptionAttribute description = {},
                       ExcludeTweenModuleFromEditorAttribute exclude = {false});

  static const TweenModuleType* Find(const std::string& name);
  static const TweenModuleType* Find(const std::type_info& type);
  static const TweenModuleType* Of(const ITweenModule& module) { return Find(typeid(module)); }
  // Registered names in name order.
  static std::vector<std::string> Names();

 private:
  static void Add(TweenModuleType type);
};

template <class T>
bool TweenModuleTypes::Register(std::string name, TweenModuleDescriptionAttribute description,
                                ExcludeTweenModuleFromEditorAttribute exclude) {
  TweenModuleType t;
  t.name = std::move(name);
  t.type = typeid(T);
  t.create = [] { return std::unique_ptr<ITweenModule>(new T()); };
  t.self = [](ITweenModule* m) -> void* { return static_cast<T*>(m); };
  t.constSelf = [](const ITweenModule* m) -> const void* { return static_cast<const T*>(m); };
  engine::FieldList<T> fields;
  T::DeclareFields(fields);
  t.fields = std::move(fields.Infos());
  BlackboardBindingList<T> bindings;
  T::DeclareFields(bindings);
  t.bindings = std::move(bindings.Bindings());
  t.description = std::move(description);
  t.excludedFromEditor = exclude.excluded;
  Add(std::move(t));
  return true;
}

}  // namespace corvane::Tweening::Runtime

namespace engine {

// An owned module of any registered type.
template <>
struct FieldTraits<std::unique_ptr<corvane::Tweening::Runtime::ITweenModule>> {
  using Module = corvane::Tweening::Runtime::ITweenModule;
  static void Load(std::unique_ptr<Module>& v, const Json& j, LoadContext& ctx);
  static void Copy(std::unique_ptr<Module>& dst, const std::unique_ptr<Module>& src, CopyContext& ctx);
  static Json Show(const std::unique_ptr<Module>& v);
};

}  // namespace engine

#define TWEEN_REGISTER_MODULE(Type, Name)                               \
  static const bool ENGINE_CONCAT(tween_module_registered_, __COUNTER__) = \
      ::corvane::Tweening::Runtime::TweenModuleTypes::Register<Type>(Name)
