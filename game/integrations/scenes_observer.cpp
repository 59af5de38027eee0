/*
 * Logs which scenes are loaded, which are in the build and where the observers live. Observers
 * keep themselves in one shared set from Awake to OnDestroy, and the first of them offers the
 * buttons through Controls. Pressing a button gathers the scene data at that moment, and both
 * scene reports pass it to SceneList for formatting.
 */
#include "game/integrations/scenes_observer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_loader.h"
#include "engine/statics.h"
#include "engine/type_registration.h"

namespace corvane::PeltaIntegration {
namespace {
// StaticState is asked for by type, so this wrapper gives the set a type of its own.
struct ObserverSet {
  std::vector<ScenesObserver*> observers;
};
std::vector<ScenesObserver*>& Set() { return engine::StaticState<ObserverSet>().observers; }

const char* const DASHES = "-------------------------------------------------------------";
}  // namespace

const std::vector<ScenesObserver*>& ScenesObserver::Observers() { return Set(); }

void ScenesObserver::Awake() {
  // Appending keeps the set in Awake order, which decides who draws the controls.
  Set().push_back(this);
  engine::Log::Message("-------ScenesObserver Awake at scene: " + GetGameObject()->GetScene().Path() + "--------");
}

// When the first observer goes, the next in line becomes the front and takes over the controls.
void ScenesObserver::OnDestroy() { std::erase(Set(), this); }

std::string ScenesObserver::Header() const {
  return "Logger scene: " + GetGameObject()->GetScene().Path() + ", Active scene: " +
         engine::SceneLoader::ActiveScene().Path() + "\n";
}

// Each entry closes with a row of dashes; with no scenes the result is a count of 0 and the single
// opening row.
std::string ScenesObserver::SceneList(const std::vector<SceneData>& scenes) {
  std::string out = DASHES;
  for (const SceneData& s : scenes)
    out += fmt::format("Name: {0}, Path: {1}, Build index: {2}, Loaded: {3}\n{4}", s.Name, s.Path, s.BuildIndex,
                       s.Loaded ? "True" : "False", DASHES);
  return fmt::format("SCENES COUNT: {0}\n", scenes.size()) + out;
}

std::string ScenesObserver::ActiveScenesReport() {
  std::vector<SceneData> scenes;
  for (engine::Scene s : engine::SceneLoader::LoadedScenes())
    scenes.push_back({s.BuildIndex(), s.Path(), s.IsLoaded(), s.Name()});
  return "=======================Active Scenes:=========================\n" + SceneList(scenes);
}

std::string ScenesObserver::BuildScenesReport() {
  std::vector<SceneData> scenes;
  for (const auto& [index, path] : engine::SceneLoader::BuildList()) {
    // "Scenes/Shop.scene" gives "Shop.scene", extension included. Without a slash, npos + 1 wraps
    // to 0 and the whole path is kept.
    std::string name = path.substr(path.find_last_of('/') + 1);
    // A build scene need not be loaded, so its state comes from looking the path up among the
    // loaded ones.
    scenes.push_back({index, path, engine::SceneLoader::FindLoaded(path).IsValid(), name});
  }
  return "=======================Build Scenes:==========================\n" + SceneList(scenes);
}

std::string ScenesObserver::ObserversReport() {
  std::string out = fmt::format("Observers count: {0}\n", Set().size());
  // The index is the position in the set, so index 0 is the observer that draws.
  for (std::size_t i = 0; i < Set().size(); ++i)
    out += fmt::format("Observer at scene: {0}, Index: {1}\n", Set()[i]->GetGameObject()->GetScene().Name(), i);
  return out;
}

std::vector<ScenesObserver::Control> ScenesObserver::Controls() {
  std::vector<Control> out;
  // All other observers return no controls, which keeps several sets of buttons from being drawn
  // over each other.
  if (Set().empty() || Set().front() != this) return out;
  float y = FIRST_Y;
  // Captures y by reference and moves it down after each control, so the rows stay evenly spaced
  // whether or not the optional label is added.
  auto add = [&](std::string text, int fontSize, bool enabled, engine::Action onClick) {
    out.push_back({std::move(text), X, y, WIDTH, HEIGHT, fontSize, enabled, std::move(onClick)});
    y += HEIGHT + GAP;
  };
  add(fmt::format("Observers count: {0}", Set().size()), 42, false, {});
  if (Set().size() > 1) add("Drawing only first observer GUI", 24, false, {});
  // These actions capture this for Header, so they must not be run after the observer is
  // destroyed. The observers report is static and needs no capture.
  add("Log all scenes", 42, true, [this] { engine::Log::Message(Header() + ActiveScenesReport() + BuildScenesReport()); });
  add("Log active scenes", 42, true, [this] { engine::Log::Message(Header() + ActiveScenesReport()); });
  add("Log build scenes", 42, true, [this] { engine::Log::Message(Header() + BuildScenesReport()); });
  add("Log scenes observers", 36, true, +[] { engine::Log::Message(ObserversReport()); });
  return out;
}

ENGINE_REGISTER_TYPE(ScenesObserver, "ScenesObserver");

}  // namespace corvane::PeltaIntegration
