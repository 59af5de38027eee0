/*
 * Checks how a world-space canvas lends out UI instances that follow scene objects. GetAndLink
 * takes an inactive template and a target transform, gives back an active instance under the layer
 * of its priority, and ties it to the target. Later steps copy the target's position and scale to
 * the instance, until ReturnToPool breaks the tie and stores the instance for the next request.
 * The fixture builds one canvas per test, and the helpers make templates and targets for it.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/ui.h"
#include "game/ui/world_canvas/priority_linker.h"
#include "game/ui/world_canvas/world_canvas_helper.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::GameObject;
using engine::Vector3;
using namespace Game::Scripts::Runtime::UI;

class WorldCanvasHelperTest : public testing_support::DriverTest {
 protected:
  // The base SetUp must come first, since the objects are created in the world it prepares. The
  // step at the end lets the canvas start before a test asks it for instances.
  void SetUp() override {
    DriverTest::SetUp();
    GameObject* canvasObject = GameObject::Create("world canvas");
    canvasObject->AddComponent<engine::ui::RectTransform>();
    canvasObject->AddComponent<engine::ui::Canvas>()->SetRenderMode(engine::ui::Canvas::RenderMode::WorldSpace);
    canvas = canvasObject->AddComponent<WorldCanvasHelper>();
    Step();
  }
  // An inactive template object with a label and a priority.
  GameObject* Template(const char* name, int priority) {
    GameObject* t = GameObject::Create(name);
    t->AddComponent<engine::ui::RectTransform>();
    t->AddComponent<engine::ui::Text>()->SetText(name);
    // Priority 0 adds no PriorityLinker, so such a template also checks the default: its instances
    // land in the Priority0 layer.
    if (priority) t->AddComponent<PriorityLinker>()->SetPriority(priority);
    t->SetActive(false);
    return t;
  }
  GameObject* Target(const char* name, Vector3 at, Vector3 scale = {1, 1, 1}) {
    GameObject* o = GameObject::Create(name);
    o->GetTransform().SetPosition(at);
    o->GetTransform().SetLocalScale(scale);
    return o;
  }
  WorldCanvasHelper* canvas = nullptr;
};

TEST_F(WorldCanvasHelperTest, LayersOfHigherPriorityComeLaterAndDrawOver) {
  GameObject* tag = Template("tag", 0);
  GameObject* arrow = Template("arrow", 2);
  GameObject* shelf = Target("shelf", {1, 2, 3});
  EXPECT_EQ(IWorldCanvas::Current(), canvas);
  // The higher priority is requested first on purpose. Layers simply appended in order of creation
  // would put Priority2 before Priority0 and fail the sibling check below.
  engine::ui::Text* arrowText = canvas->GetAndLink<engine::ui::Text>(arrow, &shelf->GetTransform());
  engine::ui::Text* tagText = canvas->GetAndLink<engine::ui::Text>(tag, &shelf->GetTransform());
  ASSERT_TRUE(arrowText && tagText);
  GameObject* low = tagText->GetGameObject()->Parent();
  GameObject* high = arrowText->GetGameObject()->Parent();
  EXPECT_EQ(low->Name(), "Priority0");
  EXPECT_EQ(high->Name(), "Priority2");
  EXPECT_LT(low->SiblingIndex(), high->SiblingIndex());
  EXPECT_TRUE(arrowText->GetGameObject()->ActiveInHierarchy());
  // Asking for the layer directly must give the existing object, not a second one of the same
  // priority.
  EXPECT_EQ(canvas->GetPriorityParent(2), high);
}

TEST_F(WorldCanvasHelperTest, AnInstanceStandsAtItsTargetAsSoonAsItIsHandedOut) {
  // A level's first frame can be drawn before the canvas's next after-update call: instances
  // left where their pool keeps them would all stand at one place for that frame.
  GameObject* label = Template("label", 0);
  GameObject* shelf = Target("shelf", {6, 4, 1}, {0.5f, 0.5f, 0.5f});
  // No step runs between this call and the checks, so position and scale must be set inside
  // GetAndLink itself.
  GameObject* instance = canvas->GetAndLink(label, &shelf->GetTransform());
  EXPECT_EQ(instance->GetTransform().Position(), (Vector3{6, 4, 1}));
  EXPECT_EQ(instance->GetTransform().LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(WorldCanvasHelperTest, AReturnedInstanceHandedOutAgainFollowsOnlyItsNewTarget) {
  GameObject* label = Template("label", 0);
  // The scale of 2 differs from the second target's 1, so a scale left over from the first link
  // would show after reuse.
  GameObject* first = Target("first", {1, 2, 3}, {2, 2, 2});
  GameObject* second = Target("second", {-4, 0, 1});
  GameObject* instance = canvas->GetAndLink(label, &first->GetTransform());
  Step();
  EXPECT_EQ(instance->GetTransform().Position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(instance->GetTransform().LocalScale(), (Vector3{2, 2, 2}));

  canvas->ReturnToPool(instance);
  EXPECT_FALSE(instance->ActiveSelf());
  EXPECT_EQ(instance->Parent(), canvas->PoolsParent());
  GameObject* again = canvas->GetAndLink(label, &second->GetTransform());
  EXPECT_EQ(again, instance);  // pooled, not made anew
  // Both targets move after the handover. A link left from the first would pull the instance to
  // (9, 9, 9) instead of (-5, 1, 1).
  first->GetTransform().SetPosition({9, 9, 9});
  second->GetTransform().SetPosition({-5, 1, 1});
  Step();
  EXPECT_EQ(again->GetTransform().Position(), (Vector3{-5, 1, 1}));
  EXPECT_EQ(again->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
  // Returning the instance removed its old link, so just the new one is counted.
  EXPECT_EQ(canvas->LinkCount(), 1u);
}

TEST_F(WorldCanvasHelperTest, ReturningAnUnlinkedObjectIsLoggedAndChangesNothing) {
  GameObject* label = Template("label", 0);
  GameObject* target = Target("target", {0, 0, 0});
  GameObject* linked = canvas->GetAndLink(label, &target->GetTransform());
  GameObject* stranger = GameObject::Create("stranger");
  canvas->ReturnToPool(stranger);
  // The message carries the name of the object. The full list is compared, so a second error would
  // fail the test as well.
  EXPECT_EQ(log.Texts(engine::LogType::Error), (std::vector<std::string>{"Cant find stranger in linked data!"}));
  EXPECT_TRUE(canvas->IsLinked(linked));
  // The failed return must not switch off the object it was given, as a successful return does.
  EXPECT_TRUE(stranger->ActiveSelf());
}

}  // namespace
