/*
 * Exercises SceneManager against the engine's real scene loader: routine-driven loads and unloads,
 * handle and path comparison, active scene tracking, log lines and handle properties. The fixture
 * registers two loadable scenes, loads handles that point at them and then runs the manager's init
 * sequence, so the manager already listens to the loader when a test body starts. Work handed to
 * RunRoutine advances with Step(), which is why the tests check state both before and after single
 * steps. Scenes left by the driver's start-up are remembered in baseline and filtered out, so
 * expectations list just what a test loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/game_object.h"
#include "engine/scene_loader.h"
#include "engine/type_registration.h"
#include "scene_management/scene_handle.h"
#include "scene_management/scene_manager.h"
#include "scene_management/world_graph.h"
#include "tests/scene_management/scene_flow_content.h"
#include "tests/testing/driver_fixture.h"

namespace {
using corvane::SceneManagement::Runtime::SceneHandle;
using corvane::SceneManagement::Runtime::SceneHandlePassage;
using corvane::SceneManagement::Runtime::SceneHandleProperty;
using corvane::SceneManagement::Runtime::SceneManager;
using engine::AssetStore;
using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneLoader;

// The handles under test carry this property and not MusicProperty, so one type covers successful
// lookups and the other covers misses.
class LightingProperty : public SceneHandleProperty {};
class MusicProperty : public SceneHandleProperty {};
// The string is the name asset JSON uses in "type"; light1 and light2 become LightingProperty
// objects through it.
ENGINE_REGISTER_TYPE(LightingProperty, "TestLightingProperty");
ENGINE_REGISTER_TYPE(MusicProperty, "TestMusicProperty");

// The scene manager with its notifications subscribed (the init sequence without settings).
class SceneManagerTest : public testing_support::DriverTest {
 protected:
  // The baseline has to be taken after the driver has started and before a test loads anything;
  // otherwise LoadedNames would report start-up scenes or hide the test's own.
  void SetUp() override {
    DriverTest::SetUp();
    baseline = SceneLoader::LoadedScenes();
    // The callback runs later, when the scene is loaded, so it captures the pointer by value. The
    // pointer stays valid because it refers to a string literal.
    for (const char* name : {"Level", "Other"})
      SceneLoader::Register(name, [name] { engine::GameObject::Create(std::string(name) + " root"); });
    // "unref" shares the path "Level" with "level" but is built with hasReference false, so when
    // the two compare differently the missing reference is the cause. The GUIDs left empty become
    // "guid-level" and so on.
    AssetStore::LoadTexts({{"handles.json", scene_flow_test::HandlesJson({{"level", "Level"},
                                                                           {"other", "Other"},
                                                                           {"unref", "Level", "", "", false}})}});
    SceneManager::ExecuteInitSequence();
  }
  // The result is dereferenced without a check, so the id must belong to a loaded handle.
  static SceneHandle& H(const std::string& id) { return *AssetStore::Get<SceneHandle>(id); }
  // The loaded scenes other than those the driver's start-up left.
  std::vector<std::string> LoadedNames() const {
    // Keeps the loader's order and keeps repeats: two loads of "Level" give two entries, because
    // scenes are compared and not their names.
    std::vector<std::string> out;
    for (Scene s : SceneLoader::LoadedScenes())
      if (std::find(baseline.begin(), baseline.end(), s) == baseline.end()) out.push_back(s.Name());
    return out;
  }
  std::vector<Scene> baseline;
};

TEST_F(SceneManagerTest, EngineObjectIsPersistent) {
  auto* engineComponent = SceneManager::Engine::Instance();
  ASSERT_NE(engineComponent, nullptr);
  EXPECT_EQ(engineComponent->GetGameObject()->Name(), "scene_manager_engine");
  EXPECT_TRUE(engineComponent->GetGameObject()->GetScene().IsPersistent());
  // A Single load replaces the ordinary scenes. Getting the same pointer afterwards shows that the
  // engine object was neither destroyed nor created again.
  SceneLoader::Load("Other", LoadSceneMode::Single);
  EXPECT_EQ(SceneManager::Engine::Instance(), engineComponent);
}

TEST_F(SceneManagerTest, LoadCallbacksRunOnceAtTheFirstNotificationOfTheirPath) {
  std::vector<std::string> calls;
  // Starts as true so that the later EXPECT_FALSE passes only if the second callback really ran
  // and changed it.
  bool routineDoneAtCallback = true;
  auto first = SceneManager::Engine::RunRoutine(SceneManager::LoadSceneAsync(
      H("level"), LoadSceneMode::Additive, [&](Scene scene, LoadSceneMode mode) {
        calls.push_back("first " + scene.Name() + (mode == LoadSceneMode::Additive ? " additive" : " single"));
      }));
  // Both requests wait on the same path before either scene exists, which is what lets one
  // notification serve two callbacks, in the order they were requested.
  auto second = SceneManager::Engine::RunRoutine(
      SceneManager::LoadSceneAsync(H("level"), LoadSceneMode::Additive, [&](Scene, LoadSceneMode) {
        calls.push_back("second");
        // Reads the first routine from inside the notification. It is still running there, so a
        // callback must not assume that the routine that started its load has ended.
        routineDoneAtCallback = !first.IsRunning();
      }));
  SceneLoader::Load("Other", LoadSceneMode::Additive);  // another path: no callback
  EXPECT_TRUE(calls.empty());
  Step();
  // Both loads have created their scene; the first notification ran both callbacks.
  EXPECT_EQ(calls, (std::vector<std::string>{"first Level additive", "second"}));
  EXPECT_FALSE(routineDoneAtCallback);
  // "Other" comes first although it was requested last: SceneLoader::Load creates its scene at
  // once, while the routines' scenes appear in the following step.
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Other", "Level", "Level"}));
  Step();
  EXPECT_FALSE(first.IsRunning());
  EXPECT_FALSE(second.IsRunning());
  // A further load of the same path leaves the count at 2, since callbacks are dropped once they
  // have run.
  SceneLoader::Load("Level", LoadSceneMode::Additive);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SceneManagerTest, RefusedLoadLeavesNoCallback) {
  AssetStore::LoadTexts({{"missing.json", scene_flow_test::HandlesJson({{"missing", "Missing"}})}});
  int calls = 0;
  // The handle exists but its path "Missing" is not registered yet, so the load is refused while
  // the routine starts.
  SceneManager::Engine::RunRoutine(
      SceneManager::LoadSceneAsync(H("missing"), LoadSceneMode::Additive, [&](Scene, LoadSceneMode) { ++calls; }));
  EXPECT_TRUE(log.Contains("Scene 'Missing' couldn't be loaded because it has not been added to the content"));
  // Registering and loading the path now would trigger a callback left behind by the refused
  // request, so a count of 0 shows that none was kept.
  SceneLoader::Register("Missing", [] {});
  SceneLoader::Load("Missing", LoadSceneMode::Additive);
  EXPECT_EQ(calls, 0);
}

TEST_F(SceneManagerTest, UnloadWaitsForTheLoader) {
  Scene level = SceneManager::LoadScene(H("level"), LoadSceneMode::Additive);
  // Starting the routine only requests the unload. The first step removes the scene and the second
  // lets the routine notice this and end.
  auto unload = SceneManager::Engine::RunRoutine(SceneManager::UnloadSceneAsync(level));
  EXPECT_TRUE(level.IsLoaded());
  Step();
  EXPECT_FALSE(level.IsLoaded());
  Step();
  EXPECT_FALSE(unload.IsRunning());
  // A scene that is no longer loaded ends the routine at once.
  EXPECT_FALSE(SceneManager::Engine::RunRoutine(SceneManager::UnloadSceneAsync(level)).IsRunning());
}

TEST_F(SceneManagerTest, Comparisons) {
  struct Case {
    const char* handle;
    const char* path;
    bool equal;
  };
  for (const Case& c : {Case{"level", "Level", true}, Case{"level", "LEVEL", true}, Case{"level", "Levels", false},
                        Case{"unref", "Level", false}}) {
    SCOPED_TRACE(std::string(c.handle) + " " + c.path);
    EXPECT_EQ(SceneManager::Compare(H(c.handle), c.path), c.equal);
  }
  EXPECT_TRUE(SceneManager::Compare("Levels/One", "levels/ONE"));
  // The second path is a prefix of the first, so a comparison that stopped at the shorter length
  // would wrongly succeed.
  EXPECT_FALSE(SceneManager::Compare("Levels/One", "Levels/On"));
  Scene other = SceneLoader::Load("Other", LoadSceneMode::Additive);
  EXPECT_TRUE(SceneManager::Compare(H("other"), other));

  std::vector<SceneHandle*> handles = {&H("level"), &H("other"), &H("unref")};
  auto names = [](const std::vector<SceneHandle*>& list) {
    std::vector<std::string> out;
    // These handles have no "name" in their JSON and report their id as the name, hence the
    // lower-case expectations.
    for (auto* h : list) out.push_back(h->Name());
    return out;
  };
  // Exact comparison: a path that differs in case does not exclude.
  EXPECT_EQ(names(SceneManager::Except(handles, std::vector<std::string>{"level", "Other"})),
            (std::vector<std::string>{"level", "unref"}));
  EXPECT_EQ(names(SceneManager::Except(handles, std::vector<Scene>{other})),
            (std::vector<std::string>{"level", "unref"}));
}

TEST_F(SceneManagerTest, LoadedScenePathsAreReadAtEveryStep) {
  std::vector<std::string> expected;
  for (Scene s : baseline) expected.push_back(s.Path());
  expected.insert(expected.end(), {"Level", "Other"});
  std::vector<std::string> paths;
  for (std::string path : SceneManager::GetLoadedScenesPaths()) {
    // Loads both scenes during the first pass only. They still turn up later in the same loop, so
    // the path list is not a snapshot taken at the start. The loop needs at least one start-up
    // scene, or its body would not run.
    if (paths.empty()) SceneManager::LoadScenesAdditive({&H("level"), &H("other")});
    paths.push_back(path);
  }
  EXPECT_EQ(paths, expected);
}

TEST_F(SceneManagerTest, ActiveSceneTracking) {
  Scene main = SceneManager::GetActiveScene();
  Scene level = SceneManager::LoadScene(H("level"), LoadSceneMode::Additive);
  EXPECT_TRUE(SceneManager::SetActiveScene(level, &H("level")));
  EXPECT_EQ(SceneManager::GetActiveScene(), level);
  EXPECT_EQ(SceneManager::ActiveHandle(), &H("level"));
  // Already active: false, and the remembered handle stays.
  EXPECT_FALSE(SceneManager::SetActiveScene(level, &H("other")));
  EXPECT_EQ(SceneManager::ActiveHandle(), &H("level"));
  // The loader activating a scene with another path forgets the handle.
  SceneLoader::SetActiveScene(main);
  EXPECT_EQ(SceneManager::ActiveHandle(), nullptr);

  // This overload finds the loaded scene by the handle's path and remembers the handle. It reports
  // whether that scene is active in the end, unlike the Scene overload, which reports whether
  // anything changed.
  EXPECT_TRUE(SceneManager::SetActiveScene(H("level")));
  EXPECT_EQ(SceneManager::ActiveHandle(), &H("level"));
  EXPECT_TRUE(SceneManager::SetActiveScene(H("level")));  // already active: still true
  EXPECT_EQ(SceneManager::GetSceneFromHandle(H("level")), level);

  log.Clear();
  // "Other" is registered but not loaded, so there is no scene to activate. This gives a plain
  // message and false, not an exception.
  EXPECT_FALSE(SceneManager::SetActiveScene(H("other")));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].type, engine::LogType::Message);
  EXPECT_EQ(log.Lines()[0].text, "Scene for handle other not found!");
  EXPECT_EQ(log.Lines()[0].context, "SceneManager");
  EXPECT_FALSE(SceneManager::GetSceneFromHandle(H("other")).IsValid());
}

TEST_F(SceneManagerTest, LogLinesNameClassAndSource) {
  AssetStore::LoadTexts({{"g.json", scene_flow_test::GraphJson("Tutorial graph", "", {})}});
  auto* graph = AssetStore::Get<corvane::SceneManagement::Runtime::WorldGraph>("Tutorial graph");
  log.Clear();
  // The text is built from the object's class and name, and the name alone becomes the context.
  SceneManager::Log("no entry", graph, engine::LogType::Warning);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].type, engine::LogType::Warning);
  EXPECT_EQ(log.Lines()[0].text, "WorldGraph (Tutorial graph): no entry");
  EXPECT_EQ(log.Lines()[0].context, "Tutorial graph");
}

TEST_F(SceneManagerTest, HandlePropertiesAndPassages) {
  // The lights refer to "lit" before it appears in the list, so references must resolve regardless
  // of order. Here _guid is an object whose user-defined id is switched on, where the other
  // handles use a plain string.
  AssetStore::LoadTexts({{"props.json", R"({"assets": [
    {"id": "light1", "type": "TestLightingProperty", "fields": {"_handle": {"asset": "lit"}}},
    {"id": "light2", "type": "TestLightingProperty", "fields": {"_handle": {"asset": "lit"}}},
    {"id": "lit", "type": "SceneHandle", "fields": {"_guid": {"guid": "", "userDefinedId": "lit-level",
      "usingUserDefinedId": true}, "_properties": [{"asset": "light1"}, {"asset": "light2"}]}}]})"}});
  SceneHandle& lit = H("lit");
  EXPECT_EQ(lit.GUID(), "lit-level");
  LightingProperty* light = nullptr;
  // With two matching properties the single lookup returns the first one listed, light1.
  EXPECT_TRUE(lit.TryGetProperty(light));
  EXPECT_EQ(light, AssetStore::Get<LightingProperty>("light1"));
  std::vector<LightingProperty*> lights;
  EXPECT_TRUE(lit.TryGetProperties(lights));
  EXPECT_EQ(lights.size(), 2u);
  // A deliberately invalid, non-null pointer that is never dereferenced; it shows that a failed
  // lookup overwrites the output with null.
  MusicProperty* music = reinterpret_cast<MusicProperty*>(1);
  EXPECT_FALSE(lit.TryGetProperty(music));
  EXPECT_EQ(music, nullptr);
  // Starts with one element to show that a failed lookup also empties the caller's vector.
  std::vector<MusicProperty*> musics{nullptr};
  EXPECT_FALSE(lit.TryGetProperties(musics));
  EXPECT_TRUE(musics.empty());

  EXPECT_EQ(H("level").GUID(), "guid-level");
  ASSERT_EQ(H("level").Passages().size(), 2u);
  EXPECT_EQ(H("level").Passages()[0]->Name(), "Entry");
  auto passage = SceneHandlePassage::CreateDefault(&lit);
  EXPECT_EQ(passage->Name(), "Entry");
  EXPECT_EQ(passage->Handle(), &lit);
}

}  // namespace
