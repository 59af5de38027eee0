/*
 * Builds the context a graph selector hands out, pairing a world graph with a linear resolver over
 * it, and registers the default selector by name so that authored data can ask for it. Loading,
 * copying and showing an owned selector all forward to the shared polymorphic field code.
 */
#include "scene_management/world_graph_selector.h"

#include "engine/type_registration.h"
#include "scene_management/linear_resolver.h"
#include "scene_management/polymorphic_field.h"
#include "scene_management/world_graph_manager.h"

namespace corvane::SceneManagement::Runtime {

ENGINE_REGISTER_TYPE(DefaultWorldGraphSelector, "DefaultWorldGraphSelector");

WorldGraphSelector::GraphContext::GraphContext(WorldGraph* graph)
    : graph(graph), resolver(std::make_shared<LinearResolver>(graph)) {}

// Needs graphManager, which Init(manager) stores before calling this overload. Until then the
// context holds a null graph and no resolver.
void DefaultWorldGraphSelector::Init() { _context = GraphContext(graphManager->DefaultGraph()); }

}  // namespace corvane::SceneManagement::Runtime

namespace engine {
namespace {
using Polymorphic = corvane::SceneManagement::Runtime::PolymorphicFieldTraits<corvane::SceneManagement::Runtime::WorldGraphSelector>;
}  // namespace

using SelectorTraits = FieldTraits<std::unique_ptr<corvane::SceneManagement::Runtime::WorldGraphSelector>>;
void SelectorTraits::Load(Selector& v, const Json& j, LoadContext& ctx) { Polymorphic::Load(v, j, ctx); }
void SelectorTraits::Copy(Selector& dst, const Selector& src, CopyContext& ctx) { Polymorphic::Copy(dst, src, ctx); }
Json SelectorTraits::Show(const Selector& v) { return Polymorphic::Show(v); }

}  // namespace engine
