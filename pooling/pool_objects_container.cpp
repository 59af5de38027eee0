/*
 * Initialises a group of pool assets in list order, stopping at the first missing entry or failing
 * pool.
 */
#include "pooling/pool_objects_container.h"

#include <fmt/format.h>

#include "engine/type_registration.h"

namespace corvane::Pooling::Runtime {

ENGINE_REGISTER_TYPE(PoolObjectsContainer, "PoolObjectsContainer");

void PoolObjectsContainer::Init() {
  for (std::size_t i = 0; i < _poolObjects.size(); ++i) {
    PoolObject<>* pool = _poolObjects[i].Get();
    // With entries A, null, B, A keeps its pool, the error names index 1 and B stays
    // uninitialised.
    if (!pool)
      throw engine::NullReferenceException(
          fmt::format("PoolObject at index {0} of {1} is null! Check your project settings.", i, Id()));
    pool->Init();
  }
}

}  // namespace corvane::Pooling::Runtime
