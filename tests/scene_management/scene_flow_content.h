// Builders of the authored JSON of scene handles and world graphs, so each test states its
// graph in one line. Every handle "X" gets the passages "X.in" (named "Entry") and "X.out"
// (named "Exit"); a connection X -> Y joins "X.out" to "Y.in".
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace scene_flow_test {

using Json = nlohmann::json;

struct HandleSpec {
  HandleSpec(std::string id, std::string path = {}, std::string guid = {}, std::string environment = {},
             bool hasReference = true)
      : id(std::move(id)), path(std::move(path)), guid(std::move(guid)), environment(std::move(environment)),
        hasReference(hasReference) {}
  std::string id;
  std::string path;                 // empty: the id
  std::string guid;                 // empty: "guid-" + id
  std::string environment;          // id of the environment handle, if any
  bool hasReference = true;
};

inline Json Ref(const std::string& id) { return {{"asset", id}}; }

inline std::string HandlesJson(const std::vector<HandleSpec>& handles) {
  Json assets = Json::array();
  for (const HandleSpec& h : handles) {
    Json fields = {{"_guid", h.guid.empty() ? "guid-" + h.id : h.guid},
                   {"_buildPath", h.path.empty() ? h.id : h.path},
                   {"_buildHasRefernece", h.hasReference},
                   {"_passages", Json::array({Ref(h.id + ".in"), Ref(h.id + ".out")})}};
    if (!h.environment.empty()) fields["_environment"] = Ref(h.environment);
    assets.push_back({{"id", h.id}, {"type", "SceneHandle"}, {"fields", fields}});
    assets.push_back({{"id", h.id + ".in"}, {"type", "SceneHandlePassage"}, {"name", "Entry"},
                      {"fields", {{"_handle", Ref(h.id)}}}});
    assets.push_back({{"id", h.id + ".out"}, {"type", "SceneHandlePassage"}, {"name", "Exit"},
                      {"fields", {{"_handle", Ref(h.id)}}}});
  }
  return Json{{"assets", assets}}.dump();
}

// nodes: (handle id, ids its connections lead to, in order). entry: handle id or "" for none.
inline std::string GraphJson(const std::string& id, const std::string& entry,
                             const std::vector<std::pair<std::string, std::vector<std::string>>>& nodes) {
  Json list = Json::array();
  for (auto& [handle, targets] : nodes) {
    Json connections = Json::array();
    for (auto& t : targets) connections.push_back({{"_from", Ref(handle + ".out")}, {"_to", Ref(t + ".in")}});
    list.push_back({{"_sceneHandle", Ref(handle)}, {"_connections", connections}});
  }
  Json entryNode = entry.empty() ? Json{{"_connection", nullptr}} : Json{{"_connection", Ref(entry + ".in")}};
  Json graph = {{"id", id}, {"type", "WorldGraph"}, {"fields", {{"_entryNode", entryNode}, {"_nodes", list}}}};
  return Json{{"assets", Json::array({graph})}}.dump();
}

// A scene file with named empty objects.
inline std::string SceneJson(const std::string& name, const std::vector<std::string>& objects = {}) {
  Json list = Json::array();
  for (auto& o : objects) list.push_back({{"name", o}});
  return Json{{"scene", {{"name", name}, {"objects", list}}}}.dump();
}

}  // namespace scene_flow_test
