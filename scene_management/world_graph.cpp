/*
 * Indexes the authored nodes by scene handle, so that node and connection queries become one hash
 * lookup; the entry point is read straight from its own node.
 */
#include "scene_management/world_graph.h"

#include "engine/log.h"
#include "engine/type_registration.h"

namespace corvane::SceneManagement::Runtime {

ENGINE_REGISTER_TYPE(WorldGraph, "WorldGraph");

void WorldGraph::RebuildIndex() {
  _connectionsDictonary.clear();
  _indexedHandles.clear();
  // The index keeps addresses of elements of _nodes, so a change to that vector calls for another
  // rebuild.
  for (const Node& node : _nodes) {
    SceneHandle* handle = node.Handle();
    if (!handle) continue;
    // emplace leaves an existing entry alone: for nodes A, B, A the second A is logged and the
    // handle list is A, B.
    if (!_connectionsDictonary.emplace(handle, &node).second) {
      engine::Log::Warning("There is duplicate entries of SceneHandle's in nodes list, they will be ignored", this);
      continue;
    }
    _indexedHandles.push_back(handle);
  }
}

const WorldGraph::Node* WorldGraph::FindNode(const SceneHandle* handle) const {
  auto it = _connectionsDictonary.find(handle);
  return it == _connectionsDictonary.end() ? nullptr : it->second;
}

std::span<const WorldGraph::Connection> WorldGraph::GetConnections(const SceneHandle* handle) const {
  const Node* node = FindNode(handle);
  if (!node) return {};
  return node->Connections();
}

bool WorldGraph::ContainsNode(const SceneHandle* handle) const { return FindNode(handle) != nullptr; }

bool WorldGraph::TryGetEntryPoint(SceneHandlePassage*& passage) const {
  passage = _entryNode.Connection();
  return passage != nullptr;
}

}  // namespace corvane::SceneManagement::Runtime
