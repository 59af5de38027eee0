// Pools of data assets made at run time (engine/runtime_assets.h). A pool made without a
// source hands out fresh instances of T; with a source, copies of it. DataAssetPool<> is the
// form for any data asset. SharedDataAssetPool<T> is the one process-wide pool of fresh T
// instances (a statics reset starts it again).
#pragma once

#include <memory>

#include "engine/asset.h"
#include "engine/runtime_assets.h"
#include "engine/statics.h"
#include "pooling/engine_object_pool.h"

namespace corvane::Pooling::Runtime {

template <class T = engine::Asset>
class DataAssetPool : public EngineObjectPool<T> {
 public:
  explicit DataAssetPool(const PoolConfig& config = PoolConfig::Default())
      : EngineObjectPool<T>(nullptr, config), _createClearObject(true) {}
  explicit DataAssetPool(T* source, const PoolConfig& config = PoolConfig::Default())
      : EngineObjectPool<T>(source, config), _createClearObject(false) {}

 protected:
  T* CreateObject() override {
    if (!_createClearObject) return EngineObjectPool<T>::CreateObject();
    if constexpr (std::is_abstract_v<T>) {
      throw engine::InvalidOperationException("A pool of an abstract asset type needs a source to copy.");
    } else {
      return engine::RuntimeAssets::Create<T>();
    }
  }
  bool CopiesSource() const override { return !_createClearObject; }

 private:
  bool _createClearObject;
};

template <class T>
class SharedDataAssetPool {
 public:
  static T* Get() { return Pool().Get(); }
  static PoolScope<T> Get(T*& value) { return Pool().Get(value); }
  static void Release(T* toRelease) { Pool().Release(toRelease); }

 private:
  static DataAssetPool<T>& Pool() {
    auto& pool = engine::StaticState<Holder>().pool;
    if (!pool) pool = std::make_unique<DataAssetPool<T>>();
    return *pool;
  }
  struct Holder {
    std::unique_ptr<DataAssetPool<T>> pool;
  };
};

}  // namespace corvane::Pooling::Runtime
