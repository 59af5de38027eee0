/*
 * Brings the listed subsystems up in two start-up phases. Before the first scene they get Init()
 * in list order; after it, an updater is spawned that copies the list, hands itself to the entries
 * and then forwards its own Start and Update as events. When the updater is destroyed, it tears
 * down the entries of its copy.
 */
#include "core/startup/sub_systems_initializer.h"

#include <fmt/format.h>

#include "core/startup/sub_systems_project_settings.h"
#include "engine/game_object.h"
#include "engine/startup.h"
#include "engine/statics.h"
#include "engine/type_registration.h"

namespace corvane::Common::Runtime {
namespace {
struct UpdaterSlot {
  engine::Ref<SubSystemsInitializer::Updater> updater;
};
engine::Ref<SubSystemsInitializer::Updater>& TheInstance() { return engine::StaticState<UpdaterSlot>().updater; }

// Initialising this constant registers both hooks during static initialisation, so no other code
// has to call them; the value itself carries no meaning.
const bool g_hooks = [] {
  engine::Startup::Register(engine::StartupPhase::BeforeFirstScene, "SubSystemsInitializer.InitializeSubsystems",
                            &SubSystemsInitializer::InitializeSubsystems);
  engine::Startup::Register(engine::StartupPhase::AfterFirstScene, "SubSystemsInitializer.SpawnInstance",
                            &SubSystemsInitializer::SpawnInstance);
  return true;
}();
}  // namespace

ENGINE_REGISTER_TYPE(SubSystemsProjectSettings, "SubSystemsProjectSettings");
ENGINE_REGISTER_TYPE(SubSystemsInitializer::Updater, "SubSystemsInitializer.Updater");

void SubSystemsInitializer::InitializeSubsystems() {
  SubSystemsProjectSettings* settings = SubSystemsProjectSettings::Get();
  if (!settings) return;
  const auto& list = settings->SubSystems();
  for (std::size_t i = 0; i < list.size(); ++i) {
    SubSystem* s = list[i].Get();
    // Throwing ends the loop: with a null at index 2, entries 0 and 1 have had Init() and the
    // later ones have not.
    if (!s) throw engine::NullReferenceException(fmt::format("SubSystem at index {0} is null! Check your project settings.", i));
    s->Init();
  }
}

void SubSystemsInitializer::SpawnInstance() {
  engine::GameObject* obj = engine::GameObject::Create("subsystems_updater");
  Updater* updater = obj->AddComponent<Updater>();
  // Runs before the instance is recorded, so a subsystem must use the updater passed to
  // SetupRefrences there, since Instance() does not return it yet.
  updater->Init();
  TheInstance() = engine::Ref<Updater>(updater);
}

SubSystemsInitializer::Updater* SubSystemsInitializer::Instance() { return TheInstance().Get(); }

void SubSystemsInitializer::Updater::Init() {
  _subSystems.clear();
  // Copies the references, so later edits to the settings list do not change which entries are
  // torn down.
  if (SubSystemsProjectSettings* settings = SubSystemsProjectSettings::Get())
    for (auto& s : *settings) _subSystems.push_back(s);
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
  // Entries the before-first-scene phase already reported as missing are skipped.
  for (auto& s : _subSystems)
    if (s) s->SetupRefrences(*this);
}

void SubSystemsInitializer::Updater::Start() {
  if (onStart.HasSubscribers()) onStart.Invoke();
}

void SubSystemsInitializer::Updater::Update() {
  if (onUpdate.HasSubscribers()) onUpdate.Invoke();
}

void SubSystemsInitializer::Updater::OnDestroy() {
  // Teardown follows list order, the same as Init() and not its reverse.
  for (auto& s : _subSystems)
    if (s) s->Destory();
}

}  // namespace corvane::Common::Runtime
