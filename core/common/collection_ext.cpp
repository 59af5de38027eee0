/*
 * Creates the shared random source on first use and keeps it in the engine's static state for
 * later calls.
 */
#include "core/common/collection_ext.h"

#include <memory>

#include "engine/statics.h"

namespace corvane::Common::Runtime {
namespace {
struct Source {
  std::unique_ptr<RandomSource> random;
};
}  // namespace

RandomSource& CollectionExt::Random() {
  auto& random = engine::StaticState<Source>().random;
  if (!random) random = std::make_unique<RandomSource>();
  return *random;
}

}  // namespace corvane::Common::Runtime
