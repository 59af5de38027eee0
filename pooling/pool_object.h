// Pool assets: authored pools, initialised once before the first scene (through the "Pooling"
// settings) and living for the whole run under "pools_v2". A pool asset names a template (an
// engine template asset) whose root carries the pooled component.
//
// PoolObject<> is the base of every pool asset; PoolObject<T> pools the T on its template's
// root; ComponentPoolObject<> pools any component (the template root's first one).
#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>

#include "engine/asset.h"
#include "engine/template.h"
#include "pooling/component_pool.h"
#include "pooling/pool_config.h"
#include "pooling/pool_target_type.h"

namespace corvane::Pooling::Runtime {

class PoolObjectsContainer;

template <class T = void>
class PoolObject;

template <>
class PoolObject<void> : public engine::Asset {
 public:
  // The type the pool hands out; null while it is not known.
  virtual const engine::TypeInfo* GetTargetType() const = 0;

 protected:
  friend class PoolObjectsContainer;
  virtual void Init() = 0;

  // The pooled component on the template's root, checked.
  engine::Component* TemplateComponent(const engine::Ref<engine::Template>& elementTemplate,
                                       const engine::TypeInfo& type) const;
};

template <class T>
class PoolObject : public PoolObject<void> {
 public:
  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("_elementTemplate", &PoolObject::_elementTemplate).Add("_config", &PoolObject::_config);
  }

  const engine::TypeInfo* GetTargetType() const override { return &DescribeType<T>(); }
  void SetElementTemplate(engine::Template* elementTemplate) { _elementTemplate = engine::Ref<engine::Template>(elementTemplate); }
  void SetConfig(const PoolConfig& config) { _config = config; }

  T* Get() { return RequirePool().Get(); }
  void Release(T* element) { RequirePool().Release(element); }
  ComponentPool<T>* Pool() const { return _pool.get(); }

 protected:
  void Init() override {
    auto* component = static_cast<T*>(TemplateComponent(_elementTemplate, DescribeType<T>()));
    _pool = std::make_unique<ComponentPool<T>>(component, PoolParentProvider::GetParent(component->GetGameObject()->Name()),
                                               _config);
  }

 private:
  ComponentPool<T>& RequirePool() {
    if (!_pool) throw engine::InvalidOperationException(fmt::format("Pool {0} is not initialised.", Id()));
    return *_pool;
  }

  engine::Ref<engine::Template> _elementTemplate;
  PoolConfig _config = PoolConfig::Default();
  std::unique_ptr<ComponentPool<T>> _pool;
};

template <class T = engine::Component>
class ComponentPoolObject : public PoolObject<T> {};

}  // namespace corvane::Pooling::Runtime
