#include "scene_management/world_graph_selector.h"

#include "engine/type_registry.h"
#include "scene_management/linear_resolver.h"
#include "scene_management/world_graph_manager.h"

namespace corvane::SceneManagement::Runtime {

ENGINE_REGISTER_TYPE(DefaultWorldGraphSelector, "DefaultWorldGraphSelector");

WorldGraphSelector::GraphContext::GraphContext(WorldGraph* graph)
    : graph(graph), resolver(std::make_shared<LinearResolver>(graph)) {}

void DefaultWorldGraphSelector::Init() { _context = GraphContext(graphManager->DefaultGraph()); }

}  // namespace corvane::SceneManagement::Runtime
