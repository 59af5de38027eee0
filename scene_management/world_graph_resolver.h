// Resolvers answer questions about a world graph: which scene comes after or before a given
// one, where the graph starts, and which handle has a given GUID or path. Failures to resolve
// are ordinary results, never errors.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "scene_management/scene_handle.h"
#include "scene_management/world_graph.h"

namespace corvane::SceneManagement::Runtime {

class WorldGraphResolver {
 public:
  struct ResolveResult {
    bool status = false;
    // The passage on the side of the scene the question started from.
    SceneHandlePassage* ownPassage = nullptr;
    // The answer.
    SceneHandle* connectedHandle = nullptr;
    // The passage on the answer's side.
    SceneHandlePassage* connectedPassage = nullptr;

    static ResolveResult Fail() { return {}; }
    static ResolveResult Success(SceneHandlePassage* ownPassage, SceneHandle* connectedHandle,
                                 SceneHandlePassage* connectedPassage) {
      return {true, ownPassage, connectedHandle, connectedPassage};
    }
    explicit operator bool() const { return status; }
  };

  // Indexes the graph's handles by GUID; two handles with one GUID are an error.
  explicit WorldGraphResolver(WorldGraph* graph);
  virtual ~WorldGraphResolver() = default;

  virtual ResolveResult ResolveNext(const SceneHandle* startFrom) const = 0;
  virtual ResolveResult ResolvePrevious(const SceneHandle* startFrom) const = 0;
  // The entry passage's scene; failure when the graph has no entry.
  virtual ResolveResult ResolveEntryPoint() const;

  const std::vector<SceneHandle*>& AllSceneHandles() const { return allHandles; }
  // The first handle, in graph order, with a reference and this path (ignoring case).
  bool TryGetHandleFromScenePath(std::string_view scenePath, SceneHandle*& handle) const;
  // The graph's handle with this GUID; for any other text (the empty one too) the entry point.
  ResolveResult ResolveGUID(const std::string& guid) const;

 protected:
  // The graph's own handle with the GUID of handle, else null.
  SceneHandle* OwnHandle(const SceneHandle* handle) const;

  WorldGraph* graph;
  std::vector<SceneHandle*> allHandles;

 private:
  std::unordered_map<std::string, SceneHandle*> _guids;
};

using ResolveResult = WorldGraphResolver::ResolveResult;

}  // namespace corvane::SceneManagement::Runtime
