/*
 * Keeps reset functions in a function-local static built on first use, so registration works
 * during static initialisation of other files too.
 */
#include "engine/statics.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void Statics::OnReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void Statics::ResetAll() {
  auto& r = Resets();
  for (auto it = r.rbegin(); it != r.rend(); ++it) (*it)();
}

}  // namespace engine
