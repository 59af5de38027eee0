/*
 * Follows scenes and object hierarchies through loading, unloading and reparenting. Scenes are
 * registered as a name with a function that creates their objects, and the scene events are
 * written to one list, so the tests can compare the exact order of notifications. The driver
 * starts with a scene called Main, which is why it shows up as the first one unloaded. The later
 * tests cover activation, parent notifications and world transforms on plain objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene_loader.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::GameObject;
using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneLoader;

class SceneTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    SceneLoader::Register("A", [] { GameObject::Create("a-root"); });
    SceneLoader::Register("B", [] { GameObject::Create("b-root"); });
    SceneLoader::SceneLoaded().Add([this](Scene s, LoadSceneMode) { events.push_back("loaded " + s.Name()); });
    SceneLoader::SceneUnloaded().Add([this](Scene s) { events.push_back("unloaded " + s.Name()); });
    SceneLoader::ActiveSceneChanged().Add(
        [this](Scene, Scene now) { events.push_back("active " + now.Name()); });
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (Scene s : SceneLoader::LoadedScenes()) out.push_back(s.Name());
    return out;
  }
  std::vector<std::string> events;
};

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
  SceneLoader::Load("A");
  GameObject* keep = GameObject::Create("keep");
  GameObject::DontDestroyOnLoad(keep);
  // Taken while A is loaded, so that it can show further down that the root object ended with its
  // scene.
  engine::Ref<GameObject> aRoot(SceneLoader::FindLoaded("A").RootObjects().at(0));
  SceneLoader::Load("B", LoadSceneMode::Additive);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(SceneLoader::ActiveScene().Name(), "A");
  SceneLoader::Load("B");
  EXPECT_EQ(Names(), (std::vector<std::string>{"B"}));
  EXPECT_FALSE(aRoot);
  EXPECT_FALSE(keep->IsDestroyed());
  EXPECT_TRUE(keep->GetScene().IsPersistent());
  EXPECT_EQ(SceneLoader::ActiveScene().Name(), "B");
  // The first load swaps Main for A. The additive load of B reports just "loaded B", as A stays
  // active. The last load unloads both A and the earlier B, then makes a new B active before
  // reporting it loaded.
  EXPECT_EQ(events, (std::vector<std::string>{"unloaded Main", "active A", "loaded A", "loaded B", "unloaded A",
                                               "unloaded B", "active B", "loaded B"}));
}

TEST_F(SceneTest, AsyncLoadReportsLoadedBeforeDone) {
  auto op = SceneLoader::LoadAsync("A", LoadSceneMode::Additive);
  op->Completed.Add([this](engine::AsyncOperation*) { events.push_back("done"); });
  EXPECT_FALSE(op->IsDone());
  // The request alone changes nothing; the scene appears during the next step.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Main"}));
  Step();
  EXPECT_TRUE(op->IsDone());
  // There is no "active A" because an additive load leaves Main active. SceneLoaded is heard
  // before the operation's own Completed.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded A", "done"}));
  auto unload = SceneLoader::UnloadAsync(SceneLoader::FindLoaded("Main"));
  Step();
  EXPECT_TRUE(unload->IsDone());
  EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
  // Unloading the active scene hands that role to the one still loaded.
  EXPECT_EQ(SceneLoader::ActiveScene().Name(), "A");
}

TEST_F(SceneTest, UnknownSceneIsRefused) {
  EXPECT_THROW(SceneLoader::Load("Nowhere"), engine::ArgumentException);
  // An unknown name fails at the call itself, not later through the returned operation.
  EXPECT_THROW(SceneLoader::LoadAsync("Nowhere"), engine::ArgumentException);
}

TEST_F(SceneTest, ActivationIsHierarchical) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  parent->SetActive(false);
  // ActiveSelf is the object's own flag and ActiveInHierarchy also needs its parents to be active.
  // Turning the parent off leaves the child's flag alone, and turning it on again does not
  // override a child that was switched off meanwhile.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_FALSE(child->ActiveInHierarchy());
  child->SetActive(true);
  EXPECT_TRUE(child->ActiveInHierarchy());
}

// Records the hierarchy changes its object hears.
class HierarchyProbe : public engine::Component {
 public:
  // Must be set before a hierarchy change reaches the object, since the hooks write through it.
  std::vector<std::string>* log = nullptr;
  void OnBeforeTransformParentChanged() override { log->push_back(Name() + " before-parent"); }
  void OnTransformParentChanged() override { log->push_back(Name() + " parent"); }
  void OnTransformChildrenChanged() override { log->push_back(Name() + " children"); }
};

TEST_F(SceneTest, ParentChangesAreToldAroundTheMoveAndToBothParents) {
  std::vector<std::string> heard;
  auto probe = [&](GameObject* o) { o->AddComponent<HierarchyProbe>()->log = &heard; };
  GameObject* from = GameObject::Create("from");
  GameObject* to = GameObject::Create("to");
  GameObject* moved = GameObject::Create("moved", from);
  GameObject* grandchild = GameObject::Create("grandchild", moved);
  GameObject* off = GameObject::Create("off", moved);
  // The probes are added once the tree is built, so creating it leaves no entries.
  for (GameObject* o : {from, to, moved, grandchild, off}) probe(o);
  off->SetActive(false);  // inactive objects hear nothing

  moved->SetParent(to);
  // The moved object and its active descendants hear both sides of the move, the parent first.
  // After that the old parent is told, then the new one.
  EXPECT_EQ(heard, (std::vector<std::string>{"moved before-parent", "grandchild before-parent", "moved parent",
                                             "grandchild parent", "from children", "to children"}));
  heard.clear();
  GameObject::Create("new", to);
  GameObject::Destroy(grandchild);
  // Creating a child and destroying one are changes for the parent as well. The new object carries
  // no probe and so adds no entry.
  EXPECT_EQ(heard, (std::vector<std::string>{"to children", "moved children"}));
  heard.clear();
  moved->SetParent(to);  // already there
  EXPECT_TRUE(heard.empty());
}

TEST_F(SceneTest, WorldTransformsComposeAlongTheParentChain) {
  GameObject* parent = GameObject::Create("parent");
  parent->GetTransform().SetLocalPosition({1, 2, 3});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  parent->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
  GameObject* child = GameObject::Create("child", parent);
  child->GetTransform().SetLocalPosition({1, 0, 0});
  // The local (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about y to (0, 0, -2) and
  // moved by (1, 2, 3), giving (1, 2, 1).
  engine::Vector3 p = child->GetTransform().Position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(p.z, 1, 1e-5);
  // Detaching keeps the world placement, so the parent's scale of 2 has to move into the child's
  // local scale.
  child->SetParent(nullptr);
  p = child->GetTransform().Position();
  EXPECT_NEAR(p.z, 1, 1e-5);
  EXPECT_NEAR(child->GetTransform().LocalScale().x, 2, 1e-5);
}

}  // namespace
