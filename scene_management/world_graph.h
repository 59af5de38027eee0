// World graphs: how scenes follow one another. One node per scene handle, each with
// connections from one of its passages to a passage of another scene, and an entry node that
// names the passage where the graph begins. The handle-to-node index is rebuilt once the
// asset has been read; graphs do not change at run time.
#pragma once

#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/asset.h"
#include "engine/fields.h"
#include "scene_management/scene_handle.h"

namespace corvane::SceneManagement::Runtime {

class WorldGraph : public engine::Asset {
 public:
  class NodeBase {
   protected:
    NodeBase() = default;
  };

  // From is a passage of the node's own scene, To a passage of the scene it leads to.
  struct Connection {
    engine::Ref<SceneHandlePassage> _from;
    engine::Ref<SceneHandlePassage> _to;

    template <class T>
    static void DeclareFields(engine::FieldList<T>& f) {
      f.Add("_from", &Connection::_from).Add("_to", &Connection::_to);
    }
    SceneHandlePassage* From() const { return _from.Get(); }
    SceneHandlePassage* To() const { return _to.Get(); }
  };

  class Node : public NodeBase {
   public:
    template <class T>
    static void DeclareFields(engine::FieldList<T>& f) {
      f.Add("_sceneHandle", &Node::_sceneHandle).Add("_connections", &Node::_connections);
    }
    SceneHandle* Handle() const { return _sceneHandle.Get(); }
    const std::vector<Connection>& Connections() const { return _connections; }
    std::size_t ConnectionsCount() const { return _connections.size(); }
    const Connection& operator[](std::size_t connectionIndex) const { return _connections.at(connectionIndex); }

   private:
    engine::Ref<SceneHandle> _sceneHandle;
    std::vector<Connection> _connections;
  };

  class EntryNode : public NodeBase {
   public:
    template <class T>
    static void DeclareFields(engine::FieldList<T>& f) {
      f.Add("_connection", &EntryNode::_connection);
    }
    SceneHandlePassage* Connection() const { return _connection.Get(); }

   private:
    engine::Ref<SceneHandlePassage> _connection;
  };

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_forceIncludeScenesToBuild", &WorldGraph::_forceIncludeScenesToBuild)
        .Add("_entryNode", &WorldGraph::_entryNode)
        .Add("_nodes", &WorldGraph::_nodes);
  }

  // The connections of the handle's node in authored order; empty when it has no node.
  std::span<const Connection> GetConnections(const SceneHandle* handle) const;
  bool ContainsNode(const SceneHandle* handle) const;
  const Node* FindNode(const SceneHandle* handle) const;
  // The entry node's passage; false when it is not set.
  bool TryGetEntryPoint(SceneHandlePassage*& passage) const;
  // The handles that have nodes, in the order their nodes were indexed.
  const std::vector<SceneHandle*>& GetAllSceneHandles() const { return _indexedHandles; }
  bool ForceIncludeScenesToBuild() const { return _forceIncludeScenesToBuild; }
  const std::vector<Node>& Nodes() const { return _nodes; }

  void OnAssetLoaded() override { RebuildIndex(); }

 private:
  // Logs one line per node whose handle already has a node; the first node wins.
  void RebuildIndex();

  bool _forceIncludeScenesToBuild = true;
  EntryNode _entryNode;
  std::vector<Node> _nodes;
  std::unordered_map<const SceneHandle*, const Node*> _connectionsDictonary;
  std::vector<SceneHandle*> _indexedHandles;
};

}  // namespace corvane::SceneManagement::Runtime
