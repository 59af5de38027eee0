#include "core/common/collection_ext.h"

#include <memory>

#include "engine/statics.h"

namespace corvane::Common::Runtime {
namespace {
std::unique_ptr<RandomSource> g_random;
const bool g_reset = [] {
  engine::Statics::OnReset([] { g_random.reset(); });
  return true;
}();
}  // namespace

RandomSource& CollectionExt::Random() {
  if (!g_random) g_random = std::make_unique<RandomSource>();
  return *g_random;
}

}  // namespace corvane::Common::Runtime
