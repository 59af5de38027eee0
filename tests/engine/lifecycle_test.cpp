/*
 * Checks the order in which component hooks run, when objects are created, switched, updated and
 * destroyed. A Recorder component appends "tag:hook" to the list g_calls points at, and the
 * fixture aims that pointer at its own vector for the length of a test. Tests usually clear the
 * list after their setup, so that the comparison covers one action only. The ordering test runs
 * the same four components through scene loading, activation, template copying and destruction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/game_object.h"
#include "engine/scene_loader.h"
#include "engine/template.h"
#include "engine/type_registration.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::GameObject;

// Null outside a LifecycleTest, in which case the recorders log nothing.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public engine::Component {
 public:
  std::string tag = "r";
  int order = 0;
  int ExecutionOrder() const override { return order; }
  GameObject* spawnOnUpdate = nullptr;
  // Runs inside Awake, after its log entry, so a case can change the hierarchy in the middle of a
  // batch.
  std::function<void()> onAwake;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    // These names are the keys under "fields" in the JSON below, which is how loaded recorders get
    // their tag and order before their first hook.
    f.Add("tag", &Recorder::tag).Add("order", &Recorder::order);
  }

 protected:
  void Awake() override {
    Log("awake");
    if (onAwake) onAwake();
  }
  void OnEnable() override { Log("enable"); }
  void Start() override { Log("start"); }
  void Update() override {
    Log("update");
    if (spawnOnUpdate) {
      auto* child = GameObject::Create("spawned", spawnOnUpdate);
      // AddComponent runs the child's awake and enable before the tag is assigned, so those two
      // are logged under the default "r".
      child->AddComponent<Recorder>()->tag = "spawned";
      // Cleared so that only one child is spawned.
      spawnOnUpdate = nullptr;
    }
  }
  void LateUpdate() override { Log("late"); }
  void OnDisable() override { Log("disable"); }
  void OnDestroy() override { Log("destroy"); }

 private:
  void Log(const char* what) {
    if (g_calls) g_calls->push_back(tag + ":" + what);
  }
};
// The JSON below refers to the component by this string, not by its class name.
ENGINE_REGISTER_TYPE(Recorder, "TestRecorder");

class LifecycleTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    g_calls = &calls;
  }
  void TearDown() override {
    DriverTest::TearDown();
    // Cleared last: hooks that run during the base teardown can still write to the vector, which
    // lives as long as the fixture.
    g_calls = nullptr;
  }
  std::vector<std::string> calls;
};

TEST_F(LifecycleTest, CallsHooksInOrderAcrossFrames) {
  auto* obj = GameObject::Create("a");
  auto* r = obj->AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r:awake", "r:enable"}));
  calls.clear();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"r:start", "r:update", "r:late"}));
  calls.clear();
  r->SetEnabled(false);
  Step();
  GameObject::Destroy(obj);
  // Nothing is logged for the disabled frame, and destroying an already disabled component does
  // not disable it a second time.
  EXPECT_EQ(calls, (std::vector<std::string>{"r:disable", "r:destroy"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringFrameStartsNextFrame) {
  auto* obj = GameObject::Create("a");
  obj->AddComponent<Recorder>()->spawnOnUpdate = obj;
  Step();
  calls.clear();
  Step();
  // The pending start runs before any update of the frame, even that of the older component.
  // Updates of equal order then follow creation, and every update precedes the first late update.
  EXPECT_EQ(calls, (std::vector<std::string>{"spawned:start", "r:update", "spawned:update", "r:late", "spawned:late"}));
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrder) {
  auto* obj = GameObject::Create("a");
  auto* late = obj->AddComponent<Recorder>();
  late->tag = "zero";
  auto* early = obj->AddComponent<Recorder>();
  early->tag = "early";
  // Set after AddComponent, yet it still counts, because the order is read after this point.
  early->order = -100;
  auto* second = obj->AddComponent<Recorder>();
  second->tag = "zero2";
  Step();
  calls.clear();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"early:update", "zero:update", "zero2:update", "early:late", "zero:late",
                                              "zero2:late"}));
}

// Objects that become active or inactive together: a runner (order -100) and a dispatcher (-1)
// are created, enabled and disabled before ordinary components (plain, plain2) wherever they
// are listed, and ordinary components keep the walk's order.
class ExecutionOrderTest : public LifecycleTest {
 protected:
  Recorder* Add(GameObject* o, const char* tag, int order = 0) {
    auto* r = o->AddComponent<Recorder>();
    // On an active object awake and enable have already run under the tag "r"; on an inactive one
    // they wait, and are logged with the tag and order set here.
    r->tag = tag;
    r->order = order;
    return r;
  }
  // A root (plain, runner) with a child (plain2, dispatcher): each ordinary component is
  // attached before the ordered one of its object.
  GameObject* Mixed(bool active) {
    GameObject* root = GameObject::Create("root");
    // Must precede the components: an inactive root keeps their hooks back until the case switches
    // it on.
    root->SetActive(active);
    GameObject* child = GameObject::Create("child", root);
    Add(root, "plain");
    Add(root, "runner", -100);
    Add(child, "plain2");
    Add(child, "dispatcher", -1);
    return root;
  }
};

// The runner sits on a nested object and is listed third, so only its order can bring it to the
// front.
const char* kOrderedScene = R"({"scene": {"name": "Ordered", "objects": [
  {"name": "A", "components": [{"type": "TestRecorder", "fields": {"tag": "plain"}}]},
  {"name": "B", "components": [{"type": "TestRecorder", "fields": {"tag": "plain2"}}],
   "children": [{"name": "C", "components": [{"type": "TestRecorder", "fields": {"tag": "runner", "order": -100}}]}]},
  {"name": "D", "components": [{"type": "TestRecorder", "fields": {"tag": "dispatcher", "order": -1}}]}]}})";
const char* kOrderedTemplate = R"({"template": {"id": "ordered", "object": {
  "name": "Copy", "components": [{"type": "TestRecorder", "fields": {"tag": "plain"}}],
  "children": [
    {"name": "Left", "components": [{"type": "TestRecorder", "fields": {"tag": "plain2"}},
                                    {"type": "TestRecorder", "fields": {"tag": "dispatcher", "order": -1}}]},
    {"name": "Right", "components": [{"type": "TestRecorder", "fields": {"tag": "runner", "order": -100}}]}]}}})";

TEST_F(ExecutionOrderTest, GovernsCreationEnablingAndDisablingOfABatch) {
  // Awake and enable come as a pair for each component, rather than all awakes first.
  const std::vector<std::string> created{"runner:awake",  "runner:enable", "dispatcher:awake", "dispatcher:enable",
                                         "plain:awake",   "plain:enable",  "plain2:awake",     "plain2:enable"};
  const std::vector<std::string> disabled{"runner:disable", "dispatcher:disable", "plain:disable", "plain2:disable"};
  GameObject* root = nullptr;
  // One way to trigger a batch, with the setup it needs and the hooks it must produce.
  struct Case {
    const char* name;
    std::function<void()> arrange;  // its hooks are not recorded
    std::function<void()> act;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"scene load", [] { engine::AssetStore::LoadTexts({{"ordered.json", kOrderedScene}}); },
       [] { engine::SceneLoader::Load("Ordered"); }, created},
      {"object switched on",
       [&] {
         root = GameObject::Create("o");
         root->SetActive(false);
         Add(root, "plain");
         Add(root, "runner", -100);
         Add(root, "plain2");
         Add(root, "dispatcher", -1);
       },
       [&] { root->SetActive(true); }, created},
      {"object with a child switched on", [&] { root = Mixed(false); }, [&] { root->SetActive(true); }, created},
      {"template copy", [] { engine::AssetStore::LoadTexts({{"ordered.json", kOrderedTemplate}}); },
       [] { engine::AssetStore::Get<engine::Template>("ordered")->Instantiate(); }, created},
      {"whole object switched off", [&] { root = Mixed(true); }, [&] { root->SetActive(false); }, disabled},
      // Destruction walks the hierarchy, whatever the order.
      {"destroyed", [&] { root = Mixed(true); }, [&] { GameObject::Destroy(root); },
       {"plain:disable", "runner:disable", "plain:destroy", "runner:destroy", "plain2:disable", "dispatcher:disable",
        "plain2:destroy", "dispatcher:destroy"}},
      // A hook that changes the batch: later components see the hierarchy as it is by then.
      {"runner destroys the child",
       [&] {
         root = Mixed(false);
         // Index 1 is the runner, since Mixed adds plain first.
         auto* runner = root->GetComponents<Recorder>()[1];
         // The child's components were never awake, so they log nothing, not even a destroy. The
         // runner itself still goes on to its enable.
         runner->onAwake = [&] { GameObject::Destroy(root->FindChild("child")); };
       },
       [&] { root->SetActive(true); }, {"runner:awake", "runner:enable", "plain:awake", "plain:enable"}},
      {"runner switches its object off",
       [&] {
         root = Mixed(false);
         // With the object off again, the runner is not enabled after its awake, and plain is not
         // reached at all.
         root->GetComponents<Recorder>()[1]->onAwake = [&] { root->SetActive(false); };
       },
       [&] { root->SetActive(true); }, {"runner:awake"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old driver is destroyed before the new one is built, so two never exist together and no
    // case inherits objects from another.
    driver.reset();
    driver = std::make_unique<engine::Driver>();
    driver->Start();
    c.arrange();
    // Drops what arrange logged, such as the "r:awake" entries of an active hierarchy.
    calls.clear();
    c.act();
    EXPECT_EQ(calls, c.expected);
  }
}

TEST_F(LifecycleTest, WeakReferencesReadEmptyAfterDestroy) {
  auto* obj = GameObject::Create("a");
  engine::Ref<Recorder> ref(obj->AddComponent<Recorder>());
  engine::Ref<GameObject> objRef(obj);
  GameObject::Destroy(obj);
  // Both references read empty as soon as Destroy returns, before another frame runs.
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objRef);
  EXPECT_TRUE(ref.IsDangling());
  Step();
  EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
