// A pool named by a component field: a UniversalPoolObject asset ("_pool"), used to get and
// release elements as T. Without a pool asset the reference is valid (and empty); with one it
// is invalid while the pool's target type is unknown or its elements cannot be used as a T.
#pragma once

#include "engine/fields.h"
#include "pooling/universal_pool_object.h"

namespace corvane::Pooling::Runtime {

class IPoolObjectReference {
 public:
  virtual ~IPoolObjectReference() = default;
  virtual bool IsInvalid() const = 0;
};

template <class T>
class PoolObjectReference : public IPoolObjectReference {
 public:
  PoolObjectReference() = default;
  explicit PoolObjectReference(UniversalPoolObject* pool) : _pool(pool) {}

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("_pool", &PoolObjectReference::_pool);
  }

  UniversalPoolObject* Pool() const { return _pool.Get(); }
  bool IsInvalid() const override {
    UniversalPoolObject* pool = _pool.Get();
    return pool && !pool->template TargetConvertsTo<T>();
  }

  T* Get() const { return RequirePool().template Get<T>(); }
  void Release(T* obj) const { RequirePool().template Release<T>(obj); }

 private:
  UniversalPoolObject& RequirePool() const {
    UniversalPoolObject* pool = _pool.Get();
    if (!pool) throw engine::NullReferenceException("The pool reference names no pool.");
    return *pool;
  }

  engine::Ref<UniversalPoolObject> _pool;
};

}  // namespace corvane::Pooling::Runtime
