// A pool asset for any component type named by its registered type name
// ("_serializedTargetType"; "Component", the default, stands for any component). Get<T> and
// Release<T> refuse a T that is neither the target type nor derived from it.
#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "pooling/pool_object.h"

namespace corvane::Pooling::Runtime {

class UniversalPoolObject : public PoolObject<> {
 public:
  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("_serializedTargetType", &UniversalPoolObject::_serializedTargetType)
        .Add("_elementTemplate", &UniversalPoolObject::_elementTemplate)
        .Add("_config", &UniversalPoolObject::_config);
  }

  const engine::TypeInfo* GetTargetType() const override { return _targetType; }
  const std::string& SerializedTargetType() const { return _serializedTargetType; }
  void SetSerializedTargetType(std::string name);
  void SetElementTemplate(engine::Template* elementTemplate) { _elementTemplate = engine::Ref<engine::Template>(elementTemplate); }
  void SetConfig(const PoolConfig& config) { _config = config; }
  ComponentPool<>* Pool() const { return _pool.get(); }

  // The element as a T; none (and the element goes back) when it is not a T.
  template <class T>
  T* Get() {
    CheckRequested<T>();
    engine::Component* element = RequirePool().Get();
    if (T* t = dynamic_cast<T*>(element)) return t;
    RequirePool().Release(element);
    return nullptr;
  }
  template <class T>
  void Release(T* element) {
    CheckRequested<T>();
    RequirePool().Release(element);
  }

  // Whether the target type is known and an element of it can be used as a T.
  template <class T>
  bool TargetConvertsTo() const {
    return _targetType && Cached(_convertsTo, typeid(T), [this] { return engine::ConvertsTo<T>(*_targetType); });
  }

  void OnAssetLoaded() override;

 protected:
  void Init() override;

 private:
  using Answers = std::vector<std::pair<std::type_index, bool>>;

  template <class T>
  void CheckRequested() {
    bool accepted = _targetType && (typeid(T) == _targetType->type ||
                                    Cached(_accepts, typeid(T), [this] { return engine::IsSameOrDerived<T>(*_targetType); }));
    if (!accepted)
      throw engine::InvalidOperationException(fmt::format("Invalid requested type {0}. Pool target type is {1}.",
                                                          TypeName(typeid(T)),
                                                          _targetType ? _targetType->name : _serializedTargetType));
  }
  template <class F>
  static bool Cached(Answers& answers, std::type_index type, F&& compute) {
    for (auto& [t, answer] : answers)
      if (t == type) return answer;
    bool answer = compute();
    answers.emplace_back(type, answer);
    return answer;
  }
  ComponentPool<>& RequirePool();
  void Resolve();

  std::string _serializedTargetType = "Component";
  engine::Ref<engine::Template> _elementTemplate;
  PoolConfig _config = PoolConfig::Default();
  const engine::TypeInfo* _targetType = nullptr;
  std::unique_ptr<ComponentPool<>> _pool;
  Answers _accepts;
  mutable Answers _convertsTo;
};

}  // namespace corvane::Pooling::Runtime
