#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/type_registry.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::GameObject;

std::vector<std::string>* g_calls = nullptr;

class Recorder : public engine::Component {
 public:
  std::string tag = "r";
  int order = 0;
  int ExecutionOrder() const override { return order; }
  GameObject* spawnOnUpdate = nullptr;

 protected:
  void Awake() override { Log("awake"); }
  void OnEnable() override { Log("enable"); }
  void Start() override { Log("start"); }
  void Update() override {
    Log("update");
    if (spawnOnUpdate) {
      auto* child = GameObject::Create("spawned", spawnOnUpdate);
      child->AddComponent<Recorder>()->tag = "spawned";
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

class LifecycleTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    g_calls = &calls;
  }
  void TearDown() override {
    DriverTest::TearDown();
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
  EXPECT_EQ(calls, (std::vector<std::string>{"r:disable", "r:destroy"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringFrameStartsNextFrame) {
  auto* obj = GameObject::Create("a");
  obj->AddComponent<Recorder>()->spawnOnUpdate = obj;
  Step();
  calls.clear();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"spawned:start", "r:update", "spawned:update", "r:late", "spawned:late"}));
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrder) {
  auto* obj = GameObject::Create("a");
  auto* late = obj->AddComponent<Recorder>();
  late->tag = "zero";
  auto* early = obj->AddComponent<Recorder>();
  early->tag = "early";
  early->order = -100;
  auto* second = obj->AddComponent<Recorder>();
  second->tag = "zero2";
  Step();
  calls.clear();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"early:update", "zero:update", "zero2:update", "early:late", "zero:late",
                                              "zero2:late"}));
}

TEST_F(LifecycleTest, WeakReferencesReadEmptyAfterDestroy) {
  auto* obj = GameObject::Create("a");
  engine::Ref<Recorder> ref(obj->AddComponent<Recorder>());
  engine::Ref<GameObject> objRef(obj);
  GameObject::Destroy(obj);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objRef);
  EXPECT_TRUE(ref.IsDangling());
  Step();
  EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
