// Pooled test components that record their pool notifications.
#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "pooling/pool_element_behaviour.h"

namespace pool_testing {

inline std::vector<std::string>* g_calls = nullptr;

class PooledThing : public corvane::Pooling::Runtime::PoolElementBehaviour {
 public:
  void OnCreateInPool() override { Write("create"); }
  void OnGetInPool() override { Write("get"); }
  void OnReleaseInPool() override { Write("release"); }
  void OnDestroyInPool() override { Write("destroy"); }

 private:
  void Write(const char* what) {
    if (g_calls) g_calls->push_back(GetGameObject()->Name() + " " + what);
  }
};

// Derives from the pooled type without being what the pool makes.
class DerivedThing : public PooledThing {};

class Unrelated : public engine::Component {};

}  // namespace pool_testing
