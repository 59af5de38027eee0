// Graph selectors decide which world graph, and so which resolver, a world graph manager works
// with. A manager owns its selector; a custom one is authored inline as
// {"type": "<registered selector type>", "fields": {...}}.
#pragma once

#include <memory>
#include <vector>

#include "engine/object.h"
#include "scene_management/world_graph.h"
#include "scene_management/world_graph_resolver.h"

namespace corvane::SceneManagement::Runtime {

class WorldGraphManager;

class WorldGraphSelector : public engine::Object {
 public:
  struct GraphContext {
    GraphContext() = default;
    // A linear resolver over graph.
    explicit GraphContext(WorldGraph* graph);
    WorldGraph* graph = nullptr;
    std::shared_ptr<WorldGraphResolver> resolver;
  };

  virtual const GraphContext& CurrentContext() const = 0;
  virtual void Init() = 0;
  // Further graphs the selector may switch to.
  virtual std::vector<WorldGraph*> GetAdditionalGraphs() const = 0;

  void Init(WorldGraphManager* manager) {
    graphManager = manager;
    Init();
  }

 protected:
  WorldGraphManager* graphManager = nullptr;
};

// Works with the manager's default graph.
class DefaultWorldGraphSelector : public WorldGraphSelector {
 public:
  using WorldGraphSelector::Init;
  const GraphContext& CurrentContext() const override { return _context; }
  void Init() override;
  std::vector<WorldGraph*> GetAdditionalGraphs() const override { return {}; }

 private:
  GraphContext _context;
};

}  // namespace corvane::SceneManagement::Runtime

// Authored inline with its type (scene_management/polymorphic_field.h).
template <>
struct engine::FieldTraits<std::unique_ptr<corvane::SceneManagement::Runtime::WorldGraphSelector>> {
  using Selector = std::unique_ptr<corvane::SceneManagement::Runtime::WorldGraphSelector>;
  static void Load(Selector& v, const Json& j, LoadContext& ctx);
  static void Copy(Selector& dst, const Selector& src, CopyContext& ctx);
  static Json Show(const Selector& v);
};
