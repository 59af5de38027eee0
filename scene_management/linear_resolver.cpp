/*
 * Walks a world graph along first connections. ResolveNext takes one step, CollectScenes repeats
 * it from the entry point, and ResolvePrevious searches the collected chain, because the walk
 * itself only runs forwards.
 */
#include "scene_management/linear_resolver.h"

#include <unordered_set>

namespace corvane::SceneManagement::Runtime {

ResolveResult LinearResolver::ResolveNext(const SceneHandle* startFrom) const {
  SceneHandle* own = OwnHandle(startFrom);
  if (!own) return ResolveResult::Fail();
  const WorldGraph::Node* node = graph->FindNode(own);
  if (!node || node->ConnectionsCount() == 0) return ResolveResult::Fail();
  const WorldGraph::Connection& first = (*node)[0];
  if (!first.To() || !first.To()->Handle()) return ResolveResult::Fail();
  return ResolveResult::Success(first.From(), first.To()->Handle(), first.To());
}

std::vector<SceneHandle*> LinearResolver::CollectScenes(bool allowInfiniteCollection) const {
  std::vector<SceneHandle*> chain;
  ResolveResult entry = ResolveEntryPoint();
  if (!entry) return chain;
  chain.push_back(entry.connectedHandle);
  std::unordered_set<const SceneHandle*> visited{OwnHandle(entry.connectedHandle)};
  while (true) {
    ResolveResult next = ResolveNext(chain.back());
    // A chain A, B, C whose last node leads back to B gives A, B, C here, or A, B, C, B with
    // allowInfiniteCollection.
    if (!allowInfiniteCollection && next.connectedHandle == entry.connectedHandle) break;
    if (!next) break;
    bool repeated = !visited.insert(OwnHandle(next.connectedHandle)).second;
    if (repeated && !allowInfiniteCollection) break;
    chain.push_back(next.connectedHandle);
    if (repeated) break;
  }
  return chain;
}

std::vector<SceneHandle*> LinearResolver::CollectScenes(WorldGraph* worldGraphObject, bool allowInfiniteCollection) {
  return LinearResolver(worldGraphObject).CollectScenes(allowInfiniteCollection);
}

ResolveResult LinearResolver::ResolvePrevious(const SceneHandle* startFrom) const {
  SceneHandle* own = OwnHandle(startFrom);
  if (!own || !graph->ContainsNode(own)) return ResolveResult::Fail();
  SceneHandle* previous = nullptr;
  for (SceneHandle* current : CollectScenes(true)) {
    // The entry has no previous on its first appearance. In a loop A, B, C, A the second A
    // matches, with C before it, which is why the chain is collected with the repeat.
    if (OwnHandle(current) == own && previous) {
      // The node and its connection exist, since ResolveNext already stepped from previous to
      // reach current.
      const WorldGraph::Node* node = graph->FindNode(OwnHandle(previous));
      const WorldGraph::Connection& first = (*node)[0];
      SceneHandle* from = first.From() && first.From()->Handle() ? first.From()->Handle() : previous;
      // The ends are swapped compared with ResolveNext.
      return ResolveResult::Success(first.To(), from, first.From());
    }
    previous = current;
  }
  return ResolveResult::Fail();
}

}  // namespace corvane::SceneManagement::Runtime
