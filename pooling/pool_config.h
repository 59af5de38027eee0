// The configuration of a pool: how many inactive elements it makes room for at first, how many
// it keeps at most, whether releasing an element twice is an error, and whether elements that
// implement IPoolElement are told about their life in the pool.
#pragma once

#include <cstdint>

#include "engine/fields.h"

namespace corvane::Pooling::Runtime {

struct PoolConfig {
  std::int32_t defaultCapacity = 10;
  std::int32_t maxSize = 10000;
  bool collectionCheck = true;
  bool abstractionSupport = true;

  static PoolConfig Default() { return {}; }

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("defaultCapacity", &PoolConfig::defaultCapacity)
        .Add("maxSize", &PoolConfig::maxSize)
        .Add("collectionCheck", &PoolConfig::collectionCheck)
        .Add("abstractionSupport", &PoolConfig::abstractionSupport);
  }
};

}  // namespace corvane::Pooling::Runtime
