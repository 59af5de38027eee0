/*
 * Creates the engines at start-up and keeps them in a registry with two views: a table by update
 * type for lookups and a list in registration order for going through them all. Register and
 * Unregister keep both in agreement. The pools are sized last, because the total needs the
 * capacities that Init has set.
 */
#include "tweening/engines/tween_engines.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/exceptions.h"
#include "engine/startup.h"
#include "engine/statics.h"
#include "tweening/engines/regular_engines.h"
#include "tweening/engines/segmented_engine.h"
#include "tweening/engines/tweening_project_settings.h"
#include "tweening/modules/module_pool.h"
#include "tweening/tween_pool.h"

namespace corvane::Tweening::Runtime {
namespace {
// _updateTypeToEngine, with the registration order kept beside it.
struct Registry {
  // Null marks an update type with no registered engine.
  ITweenEngine* byType[UPDATE_TYPE_COUNT] = {};
  std::vector<ITweenEngine*> order;
  void Clear() {
    for (auto& e : byType) e = nullptr;
    order.clear();
  }
};
Registry& UpdateTypeToEngine() { return engine::StaticState<Registry>(); }

// Initialising this constant registers the start-up hook during static initialisation, so no
// caller has to.
const bool g_hooks = [] {
  engine::Startup::Register(engine::StartupPhase::BeforeFirstScene, "TweenEngines.InitRuntimeEngines",
                            &TweenEngines::InitRuntimeEngines);
  return true;
}();
}  // namespace

void TweenEngines::InitRuntimeEngines() {
  const TweeningProjectSettings& settings = TweeningProjectSettings::GetOrDefault();
  // Validated before anything changes, so a throw leaves the registry as it was and creates no
  // object.
  settings.Validate();
  UpdateTypeToEngine().Clear();

  engine::GameObject* parent = engine::GameObject::Create(OBJECT_NAME);
  engine::GameObject::DontDestroyOnLoad(parent);
  CreateEngine<UpdateEngine>(parent, settings.UpdateCapacity());
  CreateEngine<FixedUpdateEngine>(parent, settings.FixedCapacity());
  CreateEngine<LateUpdateEngine>(parent, settings.LateCapacity());
  CreateEngine<SegmentedEngine>(parent, settings.SegmentedCapacity());

  // Room for every tween the engines can hold, so pushes do not grow the pool, and module
  // pools that keep as many modules.
  std::size_t total = 0;
  // The segmented engine counts segments times segment size here: 10 segments of 50 add 500.
  for (ITweenEngine* e : UpdateTypeToEngine().order) total += static_cast<std::size_t>(e->MaxCount());
  TweenPool::Reserve(total);
  ITweenModulePool::KeepForTweens(total);
}

void TweenEngines::Register(ITweenEngine& engine) {
  Registry& r = UpdateTypeToEngine();
  ITweenEngine*& slot = r.byType[static_cast<std::size_t>(engine.updateType())];
  // A second engine of the same update type takes over its predecessor's place in the order, so
  // the list holds one engine per type.
  if (slot)
    std::replace(r.order.begin(), r.order.end(), slot, &engine);
  else
    r.order.push_back(&engine);
  slot = &engine;
}

void TweenEngines::Unregister(const ITweenEngine& engine) {
  // By address only: this also runs from the engines' destructors, where they can no longer
  // tell their update type.
  Registry& r = UpdateTypeToEngine();
  for (auto& slot : r.byType)
    if (slot == &engine) slot = nullptr;
  std::erase(r.order, &engine);
}

ITweenEngine& TweenEngines::GetEngine(UpdateType updateType) {
  auto index = static_cast<std::size_t>(updateType);
  // The range test comes before the indexing, so an unknown value ends in the same exception as an
  // unregistered type.
  ITweenEngine* e = index < static_cast<std::size_t>(UPDATE_TYPE_COUNT) ? UpdateTypeToEngine().byType[index] : nullptr;
  if (!e)
    throw engine::InvalidOperationException(fmt::format(
        "No tween engine for update type {0}: the engines are created in the before-first-scene start-up phase.",
        static_cast<int>(updateType)));
  return *e;
}

std::vector<ITweenEngine*> TweenEngines::EnumerateEngines() {
  return UpdateTypeToEngine().order;
}

void TweenEngines::StopAllTweens(bool invokeCallbacks) {
  // Walks a copy of the list, so a completion callback that registers or unregisters an engine
  // does not invalidate the iteration.
  for (ITweenEngine* e : EnumerateEngines()) e->StopAll(invokeCallbacks);
}

}  // namespace corvane::Tweening::Runtime
