// The base of pooled components that want to hear about their life in the pool and return
// themselves to it. The four callbacks do nothing unless overridden.
#pragma once

#include "engine/component.h"
#include "pooling/pool_element.h"

namespace corvane::Pooling::Runtime {

class PoolElementBehaviour : public engine::Component, public IPoolElement {
 public:
  IPool* Pool() const override { return _pool.Get(); }
  void SetPool(IPool* pool) override { _pool.Set(pool); }
  void OnCreateInPool() override {}
  void OnGetInPool() override {}
  void OnReleaseInPool() override {}
  void OnDestroyInPool() override {}
  // Releases this element to its pool when it has one.
  virtual void ReturnToPool() {
    if (IPool* pool = Pool()) pool->Release(this);
  }

 private:
  PoolLink _pool;
};

}  // namespace corvane::Pooling::Runtime
