/*
 * Answers lookups in one world graph by entry point, scene path or GUID. The constructor copies
 * the graph's handle list and builds the GUID index once, so it has to run after the graph has
 * indexed its nodes.
 */
#include "scene_management/world_graph_resolver.h"

#include "engine/exceptions.h"
#include "scene_management/scene_manager.h"

namespace corvane::SceneManagement::Runtime {

WorldGraphResolver::WorldGraphResolver(WorldGraph* graph) : graph(graph) {
  if (!graph) throw engine::ArgumentException("A resolver needs a world graph.");
  allHandles = graph->GetAllSceneHandles();
  for (SceneHandle* handle : allHandles) {
    auto [it, added] = _guids.emplace(handle->GUID(), handle);
    if (!added)
      throw engine::ArgumentException("World graph '" + graph->Name() + "': scene handles '" + it->second->Name() +
                                      "' and '" + handle->Name() + "' have the same GUID '" + handle->GUID() + "'");
  }
}

ResolveResult WorldGraphResolver::ResolveEntryPoint() const {
  SceneHandlePassage* entry = nullptr;
  // A passage without a handle leads to no level and counts as no entry point.
  if (!graph->TryGetEntryPoint(entry) || !entry->Handle()) return ResolveResult::Fail();
  return ResolveResult::Success(nullptr, entry->Handle(), entry);
}

bool WorldGraphResolver::TryGetHandleFromScenePath(std::string_view scenePath, SceneHandle*& handle) const {
  for (SceneHandle* h : allHandles)
    if (SceneManager::Compare(*h, scenePath)) {
      handle = h;
      return true;
    }
  handle = nullptr;
  return false;
}

ResolveResult WorldGraphResolver::ResolveGUID(const std::string& guid) const {
  auto it = _guids.find(guid);
  if (it != _guids.end()) return ResolveResult::Success(nullptr, it->second, nullptr);
  // A GUID that is not in this graph falls back to the entry point.
  return ResolveEntryPoint();
}

SceneHandle* WorldGraphResolver::OwnHandle(const SceneHandle* handle) const {
  if (!handle) return nullptr;
  // Matching by GUID instead of address lets another object with the same GUID find this graph's
  // handle.
  auto it = _guids.find(handle->GUID());
  return it == _guids.end() ? nullptr : it->second;
}

}  // namespace corvane::SceneManagement::Runtime
