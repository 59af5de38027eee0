// The linear resolver reads a world graph as a chain: the next scene of a node is the target
// of its first connection. Every walk along the chain ends: at the end of the chain, when it
// comes back to the entry (unless asked to pass it), or at the first handle it has already
// visited, so a loop of first connections that misses the entry is walked once.
#pragma once

#include <vector>

#include "scene_management/world_graph_resolver.h"

namespace corvane::SceneManagement::Runtime {

class LinearResolver : public WorldGraphResolver {
 public:
  using WorldGraphResolver::WorldGraphResolver;

  ResolveResult ResolveNext(const SceneHandle* startFrom) const override;
  ResolveResult ResolvePrevious(const SceneHandle* startFrom) const override;

  // The chain from the entry. Without allowInfiniteCollection it stops before coming back to
  // the entry; with it, the walk yields the first repeated handle (the entry of a chain that
  // loops back to it) once more and then stops.
  std::vector<SceneHandle*> CollectScenes(bool allowInfiniteCollection) const;
  static std::vector<SceneHandle*> CollectScenes(WorldGraph* worldGraphObject, bool allowInfiniteCollection);
};

}  // namespace corvane::SceneManagement::Runtime
