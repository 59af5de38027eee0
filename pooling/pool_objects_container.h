// A group of pool assets, initialised together in list order.
#pragma once

#include <vector>

#include "pooling/pool_object.h"

namespace corvane::Pooling::Runtime {

class PoolObjectsContainer : public engine::Asset {
 public:
  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("_poolObjects", &PoolObjectsContainer::_poolObjects);
  }

  std::vector<engine::Ref<PoolObject<>>>& PoolObjects() { return _poolObjects; }
  // Init() of every pool asset in order; a missing entry is an error.
  void Init();

 private:
  std::vector<engine::Ref<PoolObject<>>> _poolObjects;
};

}  // namespace corvane::Pooling::Runtime
