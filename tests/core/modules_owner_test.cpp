/*
 * Drives a Robot owner and its modules frame by frame and checks the order of their three
 * initialisation stages, as well as the searches the owner offers over its modules. The fixture
 * builds a root object that carries the owner; each test then attaches modules to it or to
 * children and advances time with Step(). The modules append a line to one global log at each
 * stage, so that log holds the order across all objects. Init and LateInit run in the owner's
 * first frame and DelayedInit in the next, so what a test does between two steps decides which
 * stages are still reached.
 */
#include "core/modules/module_behaviour.h"
#include "core/modules/modules_owner_behaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "tests/testing/alloc_counter.h"
#include "tests/testing/driver_fixture.h"

namespace {
using corvane::Common::Runtime::ModuleBehaviour;
using corvane::Common::Runtime::ModulesOwnerBehaviour;
using engine::GameObject;

// Shared by all tests of this file, so SetUp() empties it before any module can write to it.
std::vector<std::string> g_calls;

class Robot : public ModulesOwnerBehaviour<Robot> {};

class IArm {
 public:
  virtual ~IArm() = default;
};

// Owner() is read inside Init() and kept, which lets a test prove that the owner was already set
// when the first stage ran.
class Probe : public ModuleBehaviour<Robot> {
 public:
  std::string tag;
  Robot* seenOwner = nullptr;

 protected:
  void Init() override {
    seenOwner = Owner();
    g_calls.push_back("init " + tag);
  }
  void LateInit() override { g_calls.push_back("late " + tag); }
  void DelayedInit() override { g_calls.push_back("delayed " + tag); }
};

class Arm : public Probe, public IArm {};
class Leg : public Probe {};

class ModulesOwnerTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    g_calls.clear();
    root = GameObject::Create("robot");
    robot = root->AddComponent<Robot>();
  }
  // The tag is set after AddComponent() returns. That is early enough here because Init() waits
  // for the owner's first frame; a module that starts at once would log an empty tag.
  template <class M>
  M* Add(GameObject* on, const char* tag) {
    M* m = on->AddComponent<M>();
    m->tag = tag;
    return m;
  }
  GameObject* root = nullptr;
  Robot* robot = nullptr;
};

TEST_F(ModulesOwnerTest, ThreeStagesInHierarchyOrderIncludingInactiveChildren) {
  Add<Arm>(root, "arm");
  GameObject* hidden = GameObject::Create("hidden", root);
  hidden->SetActive(false);
  Leg* leg = Add<Leg>(hidden, "leg");
  Step();  // first frame of the owner
  // Each stage finishes for the whole tree before the next begins: "init leg" comes before "late
  // arm", although leg sits on an inactive child.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"init arm", "init leg", "late arm", "late leg"}));
  EXPECT_EQ(leg->seenOwner, robot);
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"init arm", "init leg", "late arm", "late leg", "delayed arm",
                                               "delayed leg"}));
  // Two modules with three stages make six entries; further frames must add none.
  Steps(3);
  EXPECT_EQ(g_calls.size(), 6u);
}

TEST_F(ModulesOwnerTest, AnOwnerDestroyedWithinAFrameOfItsStartNeverGetsDelayedInit) {
  Add<Arm>(root, "arm");
  Step();
  GameObject::Destroy(root);
  Steps(3);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"init arm", "late arm"}));
}

TEST_F(ModulesOwnerTest, AnOwnerDeactivatedBeforeTheNextFrameNeverGetsDelayedInit) {
  Add<Arm>(root, "arm");
  Step();
  root->SetActive(false);
  Steps(2);
  // Reactivation does not resume the pending stage: the log still ends at "late arm" two frames
  // later.
  root->SetActive(true);
  Steps(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"init arm", "late arm"}));
}

TEST_F(ModulesOwnerTest, ContainerQueriesRunAFreshSearch) {
  Arm* arm = Add<Arm>(root, "arm");
  Leg* leg = Add<Leg>(GameObject::Create("child", root), "leg");
  auto& modules = robot->Modules();
  EXPECT_EQ(modules.Get<IArm>(), arm);
  EXPECT_EQ(modules.Get<Leg>(), leg);
  Probe* probe = nullptr;
  EXPECT_TRUE(modules.TryGet(probe));
  // Both modules are Probes; the one on the root wins over the one on the child.
  EXPECT_EQ(probe, arm);

  class Wheel : public Probe {};
  Wheel* none = nullptr;
  EXPECT_FALSE(modules.TryGet(none));
  EXPECT_EQ(modules.Get<Wheel>(), nullptr);

  std::vector<Probe*> all;
  auto sequence = modules.GetAll<Probe>();
  Leg* late = Add<Leg>(root, "late");  // added before the walk: the walk finds it
  for (Probe* p : sequence) all.push_back(p);
  // Order follows the hierarchy and not the time of adding: "late" sits on the root, so it
  // precedes the older leg on the child.
  EXPECT_EQ(all, (std::vector<Probe*>{arm, late, leg}));
}

TEST_F(ModulesOwnerTest, TheNextSearchOverwritesTheListOfTheLast) {
  Add<Arm>(root, "arm");
  const auto& first = robot->Modules().EnumerateAll();
  ASSERT_EQ(first.size(), 1u);
  Add<Leg>(root, "leg");
  const auto& second = robot->Modules().EnumerateAll();
  // Both calls return the same list object, so the reference taken when it held one module now
  // shows two.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.size(), 2u);
}

TEST_F(ModulesOwnerTest, RepeatedSearchesReuseTheirList) {
  Add<Arm>(root, "arm");
  Add<Leg>(GameObject::Create("child", root), "leg");
  // A first search lets the list grow to its size before counting begins; otherwise that growth
  // would be counted.
  robot->FindAllModules();
  testing_support::AllocationCounter allocations;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(robot->Modules().Get<Leg>()->tag, "leg");
  EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(ModulesOwnerTest, AModuleAddedAfterTheStartGoesThroughTheStagesOnItsOwn) {
  Add<Arm>(root, "arm");
  Steps(2);
  g_calls.clear();
  Leg* leg = robot->AddNewModule<Leg>();
  EXPECT_EQ(leg->seenOwner, robot);
  // Both stages have run before AddNewModule() returns, so the tag is still empty and the entries
  // end in a space.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"init ", "late "}));
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"init ", "late ", "delayed "}));
}

TEST_F(ModulesOwnerTest, AModuleDestroyedBeforeTheDelayedStageIsSkipped) {
  Arm* arm = Add<Arm>(root, "arm");
  Add<Leg>(root, "leg");
  Step();
  GameObject::Destroy(arm);
  Step();
  EXPECT_EQ(g_calls.back(), "delayed leg");
  // back() alone would miss a "delayed arm" logged earlier, hence the count over the whole log.
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "delayed arm"), 0);
}

}  // namespace
