/*
 * Exercises the tween modules that drive positions, scales, rotations, colours, blend shapes,
 * paths, timelines and plain values, together with the aggregators and the module pool. The usual
 * path is to create a tween, add modules to its handle, push it to an update type, step the engine
 * by hand and read the target back. Adding comes before pushing, because a module takes its start
 * values when it is added and a pushed tween refuses further modules. Unless an ease is set,
 * progress is linear, so five steps of 0.1 s in a one-second tween mean half way.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/splines/spline_path.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/tweening/tweening_fixture.h"
#include "tweening/easing/easing.h"
#include "tweening/modules/blend_shape_module.h"
#include "tweening/modules/color_module.h"
#include "tweening/modules/path_module.h"
#include "tweening/modules/position_module.h"
#include "tweening/modules/rotation_module.h"
#include "tweening/modules/scale_module.h"
#include "tweening/modules/timeline_module.h"
#include "tweening/modules/value_module.h"

namespace tweening_test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Checks the axes one by one with non-fatal expectations, so a failure names the axis that is off
// and the other axes are still reported.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class ModulesTest : public TweeningTest {
 protected:
  GameObject* Object(const char* name = "target", Vector3 position = {}) {
    GameObject* o = GameObject::Create(name);
    o->GetTransform().SetPosition(position);
    return o;
  }
  // Steps until the handle's tween is gone (at most frames frames).
  void RunOut(const TweenHandle& h, int frames = 1000, float dt = 0.1f) {
    // The frame limit keeps a tween that does not end from hanging the test; with the defaults it
    // allows 1000 steps of 0.1 s, or 100 s of stepped time.
    for (int i = 0; i < frames && h.IsAlive(); ++i) Step(dt);
    // A fatal assertion in a helper returns from the helper only, so the calling test goes on with
    // its own checks after this one fails.
    ASSERT_FALSE(h.IsAlive());
  }
};

TEST_F(ModulesTest, ConstrainedAxesKeepTheirCurrentValue) {
  struct Case {
    Axis constraints;
    Space space;
    Vector3 expected;
  };
  // Each row starts at (1, 2, 3) and heads for (4, 5, 6). A constrained axis keeps its start, so X
  // and Z together give (1, 5, 3): only y reaches its goal.
  const Case cases[] = {
      {Axis::X | Axis::Z, Space::World, {1, 5, 3}},
      {Axis::X | Axis::Z, Space::Self, {1, 5, 3}},
      {Axis::Y, Space::World, {4, 2, 6}},
      {Axis::None, Space::World, {4, 5, 6}},
  };
  for (const Case& c : cases) {
    GameObject* o = Object("o", {1, 2, 3});
    TweenHandle h = Tween::Create(1.0f);
    h.AddModule(PositionModule::Get(o, Vector3{4, 5, 6}, c.space, false, false, c.constraints)).Push(UpdateType::Update);
    RunOut(h);
    ExpectNear(o->GetTransform().Position(), c.expected);
  }
}

TEST_F(ModulesTest, RelativeModulesMoveOnEachRepeatButReturnOnPingPong) {
  struct Case {
    LoopType loop;
    float position;  // y after three cycles of a (0, 1, 0) offset
    float scale;     // x after three cycles of a +1 scale offset
  };
  // Three cycles of +1 add up under Repeat: y goes 0, 1, 2, 3 and the scale, which starts at 1,
  // ends at 4. PingPong goes out, back and out again, so it ends a single offset away from the
  // start, at y 1 and scale 2.
  for (const Case& c : {Case{LoopType::Repeat, 3, 4}, Case{LoopType::PingPong, 1, 2}}) {
    GameObject* o = Object();
    TweenHandle h = Tween::Create(1.0f, 0.0f, 3, c.loop, &Easing::Linear, false);
    h.AddModule(PositionModule::Get(o, Vector3{0, 1, 0}, Space::World, false, true))
        .AddModule(ScaleModule::Get(Vector3{1, 0, 0}, o, true))
        .Push(UpdateType::Update);
    RunOut(h);
    EXPECT_NEAR(o->GetTransform().Position().y, c.position, 1e-4f) << static_cast<int>(c.loop);
    EXPECT_NEAR(o->GetTransform().LocalScale().x, c.scale, 1e-4f) << static_cast<int>(c.loop);
  }
}

TEST_F(ModulesTest, ALiveGoalIsFollowedToItsLastPosition) {
  GameObject* o = Object();
  GameObject* goal = Object("goal", {10, 0, 0});
  TweenHandle h = Tween::Create(1.0f);
  h.AddModule(PositionModule::Get(o, PositionAggregator::FromTransform(goal))).Push(UpdateType::Update);
  for (int i = 0; i < 30 && h.IsAlive(); ++i) {
    // The goal moves before the step, so the finishing step reads the same position that is
    // compared at the end. Checking IsAlive in the loop stops the goal from moving on once the
    // tween is gone.
    goal->GetTransform().Translate({0, 1, 0});
    Step(0.05f);
  }
  RunOut(h);
  ExpectNear(o->GetTransform().Position(), goal->GetTransform().Position());
}

TEST_F(ModulesTest, StartValuesAreTakenWhenTheModuleIsAddedNotWhenTheDelayEnds) {
  GameObject* o = Object("o", {1, 0, 0});
  TweenHandle h = Tween::Create(1.0f, 1.0f);
  h.AddModule(PositionModule::Get(o, Vector3{3, 0, 0}));
  o->GetTransform().SetPosition({2, 0, 0});  // moved before the push: the start stays 1
  h.Push(UpdateType::Update);
  Steps(15, 0.1f);  // 0.6 s into the cycle (the step that ends the delay counts whole)
  // From the captured start 1 towards 3 this is 1 + 2 * 0.6 = 2.2. A start taken when the delay
  // ended would be 2 and would give 2.6, so the tolerance tells the two cases apart.
  EXPECT_NEAR(o->GetTransform().Position().x, 1.0f + 2.0f * 0.6f, 1e-3f);
}

TEST_F(ModulesTest, TimelineEventsFireOncePerActivationAndLaterOnesFirstWhenCrossedTogether) {
  std::vector<std::string> fired;
  // The callbacks hold a reference to the vector, so it has to outlive both tweens. The name is
  // kept as a bare pointer, which works because string literals are passed.
  auto record = [&fired](const char* name) { return engine::Action([&fired, name] { fired.push_back(name); }); };
  TweenHandle looping = Tween::Create(1.0f, 0.0f, 3, LoopType::Repeat, &Easing::Linear, false);
  looping.AddModule(TimelineModule::Get({0.5f, record("half")})).Push(UpdateType::Update);
  RunOut(looping);
  // The tween passes 0.5 in three cycles, yet one entry is expected: an event that has fired is
  // not armed again by a repeat.
  EXPECT_EQ(fired, (std::vector<std::string>{"half"}));

  fired.clear();
  TweenHandle crossed = Tween::Create(1.0f);
  crossed.AddModule(TimelineModule::Get({{0.2f, record("first")}, {0.4f, record("second")}, {0.9f, record("third")}}))
      .Push(UpdateType::Update);
  Step(0.5f);  // crosses the first two at once
  EXPECT_EQ(fired, (std::vector<std::string>{"second", "first"}));
  RunOut(crossed);
  EXPECT_EQ(fired, (std::vector<std::string>{"second", "first", "third"}));
}

TEST_F(ModulesTest, OvershootingEaseLeavesTheGoalExceptForBlendShapes) {
  GameObject* o = Object();
  auto* skin = o->AddComponent<engine::SkinnedMeshRenderer>();
  skin->SetBlendShapeCount(1);
  skin->SetBlendShapeWeight(0, 20);
  // One ease drives both modules, so the difference in their ranges comes from the modules
  // themselves: the scale may pass its goal, the weight may not.
  TweenHandle h = Tween::Create(1.0f);
  h.SetEase(EaseAggregator(26))  // Back.Out
      .AddModule(ScaleModule::Get(Vector3{2, 2, 2}, o))
      .AddModule(BlendShapeModule::Get(skin, 0, 150))  // clamped to 100
      .Push(UpdateType::Update);
  // The start values lie outside the possible range of the weights, so the first sample replaces
  // them.
  float maxScale = 0, minWeight = 1000, maxWeight = 0;
  while (h.IsAlive()) {
    Step(0.05f);
    maxScale = std::max(maxScale, o->GetTransform().LocalScale().x);
    minWeight = std::min(minWeight, skin->GetBlendShapeWeight(0));
    maxWeight = std::max(maxWeight, skin->GetBlendShapeWeight(0));
  }
  // The scale runs from 1 to 2, so a peak above 2.05 means the eased progress went past 1.05. The
  // weight, under the same progress, has to stay between its start of 20 and its clamped goal of
  // 100.
  EXPECT_GT(maxScale, 2.05f);
  EXPECT_GE(minWeight, 20.0f);
  EXPECT_LE(maxWeight, 100.0f);
  EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(0), 100.0f);
  EXPECT_NEAR(o->GetTransform().LocalScale().x, 2.0f, 1e-4f);
}

TEST_F(ModulesTest, ColourModulesWriteTheRightChannels) {
  GameObject* o = Object();
  auto* group = o->AddComponent<engine::ui::CanvasGroup>();
  auto* image = o->AddComponent<engine::ui::Image>();
  image->SetColor({0.1f, 0.2f, 0.3f, 1});
  group->SetAlpha(1);
  // A group takes only the alpha, whatever the other channels and the flag say.
  TweenHandle h = Tween::Create(1.0f);
  // Of the pointer arguments only the group is filled, in line with the CanvasGroup target type.
  // The red, green and blue of the colour have no effect here.
  h.AddModule(ColorModule::Get(Color(1, 0, 1, 0.25f), nullptr, ColorModule::TargetType::CanvasGroup, false, group,
                               nullptr, nullptr, nullptr, nullptr, 0, ""))
      .AddModule(ColorModule::Get(image, ColorAggregator(Color(1, 1, 1, 0.5f)), true))
      .Push(UpdateType::Update);
  Steps(5, 0.1f);
  // The alpha goes from 1 to 0.25, a change of 0.75, so half way it is 1 - 0.375 = 0.625.
  EXPECT_NEAR(group->Alpha(), 1.0f - 0.75f * 0.5f, 1e-4f);
  RunOut(h);
  EXPECT_NEAR(group->Alpha(), 0.25f, 1e-5f);
  // The last argument of the image module restricts it to alpha: red, green and blue keep their
  // start values while the alpha goes from 1 to 0.5.
  EXPECT_EQ(image->GetColor(), Color(0.1f, 0.2f, 0.3f, 0.5f));

  // A gradient is followed by the eased progress.
  engine::Gradient g({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}}, {});
  TweenHandle hg = Tween::Create(1.0f);
  hg.AddModule(ColorModule::Get(image, ColorAggregator(g))).Push(UpdateType::Update);
  Steps(5, 0.1f);
  // The image's previous colour is not blended in. Half way between the red and blue keys both
  // channels are 0.5, whereas mixing with the old red of 0.1 would give 0.3.
  EXPECT_NEAR(image->GetColor().r, 0.5f, 1e-3f);
  EXPECT_NEAR(image->GetColor().b, 0.5f, 1e-3f);
}

TEST_F(ModulesTest, PropertyBlockColourStartsFromTheSharedMaterialAndLeavesItUntouched) {
  auto* material = engine::AssetStore::Add(std::make_unique<engine::Material>());
  material->SetColor("_Tint", Color(0, 0, 0, 1));
  GameObject* o = Object();
  auto* renderer = o->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(material);
  TweenHandle h = Tween::Create(1.0f);
  // Given a property name, the module writes the tint to the property block of slot 0. It starts
  // from the black set on the shared material, so half way to white gives 0.5.
  h.AddModule(ColorModule::Get(renderer, ColorAggregator(Color(1, 1, 1, 1)), "_Tint")).Push(UpdateType::Update);
  Steps(5, 0.1f);
  engine::MaterialPropertyBlock block;
  renderer->GetPropertyBlock(block, 0);
  EXPECT_NEAR(block.GetColor("_Tint").r, 0.5f, 1e-3f);
  EXPECT_EQ(material->GetColor("_Tint"), Color(0, 0, 0, 1));
  // A renderer's own material is a copy: the shared one keeps its colour.
  TweenHandle own = Tween::Create(1.0f);
  // The pointer is passed as a plain Renderer, and the colour then goes to the renderer's own
  // material instead of a property block.
  own.AddModule(ColorModule::Get(static_cast<engine::Renderer*>(renderer), ColorAggregator(Color(0, 1, 0, 1))))
      .Push(UpdateType::Update);
  RunOut(own);
  EXPECT_EQ(renderer->GetMaterial()->GetColor(), Color(0, 1, 0, 1));
  // The shared material's main colour was not set in this test, so white is its initial value and
  // shows that the green went elsewhere.
  EXPECT_EQ(material->GetColor(), Color::White());
}

TEST_F(ModulesTest, RotationRelativeKeepsFullTurnsAbsoluteTakesTheShortWay) {
  GameObject* relative = Object("relative");
  GameObject* absolute = Object("absolute");
  TweenHandle h = Tween::Create(1.0f);
  h.AddModule(RotationModule::Get(relative, Vector3{0, 270, 0}, Space::World, false, true))
      .AddModule(RotationModule::Get(absolute, Vector3{0, 270, 0}))
      .Push(UpdateType::Update);
  Steps(5, 0.1f);  // half way
  // A relative turn is followed in full, so half of 270 is 135. The absolute one treats 270 as -90
  // and passes -45, which reads back as 315.
  EXPECT_NEAR(relative->GetTransform().EulerAngles().y, 135.0f, 0.05f);
  EXPECT_NEAR(absolute->GetTransform().EulerAngles().y, 315.0f, 0.05f);  // -45: the short way to 270
  RunOut(h);
  EXPECT_NEAR(relative->GetTransform().EulerAngles().y, 270.0f, 0.05f);
  EXPECT_NEAR(absolute->GetTransform().EulerAngles().y, 270.0f, 0.05f);
}

TEST_F(ModulesTest, PathModuleFollowsThePathAndLooksAlongIt) {
  GameObject* holder = Object("path");
  auto* path = holder->AddComponent<engine::SplinePath>();
  path->SetPoints({{0, 0, 0}, {0, 0, 10}});
  GameObject* o = Object();
  PathModule* m = PathModule::Get(path, true);
  // The target is set separately and before AddModule, the call in which a module starts up and
  // reads its target.
  m->SetTarget(o);
  TweenHandle h = Tween::Create(1.0f);
  h.AddModule(m).Push(UpdateType::Update);
  Steps(5, 0.1f);
  ExpectNear(o->GetTransform().Position(), path->PointAtNormalizedDistance(0.5f));
  ExpectNear(o->GetTransform().Forward(), {0, 0, 1});
}

TEST_F(ModulesTest, ValueModuleLerpsFromTheGetterAtActivation) {
  float value = 2;
  TweenHandle h = Tween::Create(1.0f);
  // The unary plus turns the captureless lambda into a plain function pointer for the
  // interpolation argument.
  h.AddModule(ValueModule<float>::Get([&value] { return value; }, [&value](float v) { value = v; },
                                      +[](float a, float b, float t) { return a + (b - a) * t; }, 4.0f))
      .Push(UpdateType::Update);
  Steps(5, 0.1f);
  // The start is read once, at activation: 2 + (4 - 2) * 0.5 = 3. Reading it again on each update
  // would feed the written values back in and overshoot this number.
  EXPECT_NEAR(value, 3.0f, 1e-4f);
  // Resetting writes the captured start back through the setter, so it works while the tween is
  // alive and half done.
  h.ResetValuesIfAlive();
  EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(ModulesTest, PhysicsBodyTargetsMoveThroughTheBody) {
  GameObject* parent = Object("parent", {0, 10, 0});
  GameObject* o = GameObject::Create("body", parent);
  auto* body = o->AddComponent<engine::PhysicsBody>();
  body->SetInterpolate(false);
  TweenHandle h = Tween::Create(0.5f);
  // The goal is in self space, so the parent at y 10 lifts it to y 11. Taken as a world position,
  // the same vector would end at y 1.
  h.AddModule(PositionModule::Get(body, Vector3{0, 1, 0}, Space::Self)).Push(UpdateType::FixedUpdate);
  for (int i = 0; i < 100 && h.IsAlive(); ++i) Step(0.05f);
  Step(0.05f);
  ExpectNear(body->Position(), {0, 11, 0}, 1e-3f);  // self space: the parent's placement applied
}

TEST_F(ModulesTest, AggregatorsRefuseAMissingGetter) {
  EXPECT_THROW(
      {
        try {
          // The braces matter: with round brackets this line would declare a function instead of
          // building an aggregator. The inner catch checks the text and throws again so that
          // EXPECT_THROW can check the type.
          PositionAggregator a{PositionGetter()};
        } catch (const engine::NullReferenceException& e) {
          EXPECT_STREQ(e.what(), "Dynamic value getter can't be null");
          throw;
        }
      },
      engine::NullReferenceException);
  EXPECT_THROW(RotationAggregator{RotationGetter()}, engine::NullReferenceException);
  // A quaternion becomes Euler angles within 0..360.
  RotationAggregator r(engine::Quaternion::Euler(0, -90, 0));
  EXPECT_NEAR(r.VectorValue().y, 270.0f, 1e-3f);
}

TEST_F(ModulesTest, DisposedModulesGoBackToTheirPoolResetAndOnlyOnce) {
  auto& pool = ScaleModule::Pool();
  GameObject* o = Object();
  ScaleModule* m = ScaleModule::Get(Vector3{3, 3, 3}, o, true, Axis::Y);
  // The count already includes m, so active - 1 is the level before this test took anything, and
  // the last check returns to it.
  const int active = pool.CountActive();
  m->Dispose();
  EXPECT_EQ(pool.CountActive(), active - 1);
  // A second release must be refused, because an instance listed twice in the pool could be handed
  // to two tweens. The count stays as it was.
  EXPECT_THROW(m->Dispose(), engine::InvalidOperationException);
  EXPECT_EQ(pool.CountActive(), active - 1);
  // The next instance is that one, reset: no target, not relative, no constraints.
  ScaleModule* again = ScaleModule::GetInstance();
  EXPECT_EQ(again, m);
  EXPECT_FALSE(again->RelativeValues());
  GameObject* other = Object("other");
  // The first instance is still out, so this call has to give a different one. Copying the reset
  // values over it then removes the target it was just given.
  ScaleModule* fresh = ScaleModule::Get(Vector3{2, 2, 2}, other);
  again->CopyValuesTo(*fresh);  // defaults: the default target is empty
  // A module that cannot start (its target is missing) is released by the refused AddModule.
  EXPECT_THROW(Tween::Create(1.0f).AddModule(fresh), engine::NullReferenceException);
  EXPECT_TRUE(fresh->InPool());
  again->Dispose();
  // A copy made by Copy() belongs to its caller: disposing it leaves the pool alone.
  const int all = pool.CountAll();
  ScaleModule* pooled = ScaleModule::GetInstance();
  auto copy = pooled->Copy();
  copy->Dispose();
  pooled->Dispose();
  EXPECT_EQ(pool.CountAll(), all);
  EXPECT_EQ(pool.CountActive(), active - 1);
}

}  // namespace
}  // namespace tweening_test
