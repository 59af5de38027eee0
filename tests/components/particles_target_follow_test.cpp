/*
 * Checks an effect whose particles fly freely at first and are then pulled to a target along a
 * curve. The fixture builds the effect and a target at x = 10. A test sets the follow options,
 * emits particles through the follow component and steps time by fixed amounts, so that positions
 * can be worked out by hand. Other tests cover the linked effect, the limits on settings, the ways
 * to derive the target position from cameras or a function, and memory use per frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "components/particles_target_follow.h"
#include "engine/effects/particle_system.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/camera.h"
#include "tests/testing/alloc_counter.h"
#include "tests/testing/driver_fixture.h"

namespace {
using corvane::Components::Runtime::ParticlesTargetFollow;
using engine::GameObject;
using engine::Vector3;
using Override = ParticlesTargetFollow::OverrideType;

// The tolerance applies to each axis on its own, not to the distance between the points.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class ParticlesTargetFollowTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    engine::PlatformInput::SetScreenSize(800, 600);
    effect = GameObject::Create("coins");
    // The object stays inactive while its components are added and configured, so they wake up
    // with these settings in place.
    effect->SetActive(false);
    particles = effect->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    particles->emissionRate = 0;
    // With a lifetime of 1 second, age in seconds equals the fraction of life used. Zero emission
    // rate and speed mean that particles appear and move just as a test asks.
    particles->startLifetime = 1;
    particles->startSpeed = 0;
    particles->simulationSpace = engine::SimulationSpace::World;
    follow = effect->AddComponent<ParticlesTargetFollow>();
    effect->SetActive(true);
    target = GameObject::Create("counter");
    target->GetTransform().SetPosition({10, 0, 0});
    anchor = target->AddComponent<engine::ParticleSystem>();
    anchor->playOnAwake = false;
    // The target is given as a component; the particle system on the counter object serves for
    // this, and its object's position is what the particles head for.
    follow->SetTarget(anchor);
  }
  // One particle at the origin moving along +x at 1 unit per second.
  void EmitOne() {
    follow->Play(1);
    // Play must come first so that there is a particle at index 0. The copy is changed and then
    // written back, since editing it alone would not touch the system.
    engine::Particle p = particles->Particles()[0];
    p.velocity = {1, 0, 0};
    particles->SetParticles(&p, 1);
  }
  float X() { return particles->Particles()[0].position.x; }

  GameObject* effect = nullptr;
  engine::ParticleSystem* particles = nullptr;
  ParticlesTargetFollow* follow = nullptr;
  GameObject* target = nullptr;
  engine::ParticleSystem* anchor = nullptr;
};

// Free flight to age 0.5, then from the remembered start (x = 0.5) toward the target (x = 10)
// along a curve that reaches 1 halfway through the rest of the life.
TEST_F(ParticlesTargetFollowTest, ParticlesFollowAfterTheirFreeAge) {
  follow->SetFollowFromLifetime(0.5f);
  follow->SetPositionOverLifetime(engine::AnimationCurve::Linear(0, 0, 0.5f, 1));
  EmitOne();
  std::vector<float> xs;
  for (int i = 0; i < 7; ++i) {
    Step(0.125f);
    xs.push_back(X());
  }
  // At frame 4 the age is 0.625, so (0.625 - 0.5) / 0.5 = 0.25 of the remaining life is used. The
  // curve gives 0.5 there, and x = 0.5 + 9.5 * 0.5 = 5.25. At age 0.75 the curve reaches 1 and x
  // stays at 10. The seventh frame ends at age 0.875, before the particle dies.
  const std::vector<float> expected{0.125f, 0.25f, 0.375f, 0.5f, 0.5f + 9.5f * 0.5f, 10, 10};
  ASSERT_EQ(xs.size(), expected.size());
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-3f) << "frame " << i;
}

TEST_F(ParticlesTargetFollowTest, LinkedEffectCopiesPositionsAndLifetimes) {
  GameObject* trailObject = GameObject::Create("trail");
  auto* trail = trailObject->AddComponent<engine::ParticleSystem>();
  trail->playOnAwake = false;
  trail->emissionRate = 0;
  trail->startLifetime = 5;
  trail->startSpeed = 0;
  // Three linked particles against one in the main effect: the first is overwritten, the other two
  // must keep ageing by themselves.
  trail->Emit(3);
  follow->SetLinkedParticleSystem(trail);
  follow->SetFollowFromLifetime(0);
  follow->SetPositionOverLifetime(engine::AnimationCurve::Linear(0, 0, 1, 1));
  EmitOne();
  Step(0.5f);
  ASSERT_EQ(trail->ParticleCount(), 3);
  ExpectNear(trail->Particles()[0].position, particles->Particles()[0].position);
  // Both have 1 - 0.5 = 0.5 seconds left. Without the copy the linked one would have 4.5, as its
  // neighbour does.
  EXPECT_FLOAT_EQ(trail->Particles()[0].remainingLifetime, particles->Particles()[0].remainingLifetime);
  EXPECT_FLOAT_EQ(trail->Particles()[1].remainingLifetime, 4.5f) << "only min(count, linked count) are written";
}

TEST_F(ParticlesTargetFollowTest, SettingsAreClamped) {
  follow->SetMaxParticlesCount(1000);
  EXPECT_EQ(follow->MaxParticlesCount(), ParticlesTargetFollow::MAX_PARTICLES_COUNT);
  follow->SetMaxParticlesCount(-3);
  EXPECT_EQ(follow->MaxParticlesCount(), 0);
  follow->SetFollowFromLifetime(1.5f);
  EXPECT_FLOAT_EQ(follow->FollowFromLifetime(), 1);
  // Values outside the range move to the nearest end: 1.5 becomes 1 and -1 becomes 0.
  follow->SetFollowFromLifetime(-1);
  EXPECT_FLOAT_EQ(follow->FollowFromLifetime(), 0);
}

TEST_F(ParticlesTargetFollowTest, PositionSourcesNeedTheirInputs) {
  GameObject* ca = GameObject::Create("camera a");
  auto* a = ca->AddComponent<engine::Camera>();
  GameObject* cb = GameObject::Create("camera b");
  auto* b = cb->AddComponent<engine::Camera>();
  struct Case {
    Override type;
    bool target, cameraA, cameraB, valid;
  };
  // None needs just the target, CameraToCamera needs the target and both cameras, and
  // CameraProjection needs the target and camera B but not A.
  const Case cases[] = {
      {Override::None, true, false, false, true},           {Override::None, false, true, true, false},
      {Override::CameraToCamera, true, true, true, true},   {Override::CameraToCamera, true, false, true, false},
      {Override::CameraToCamera, false, true, true, false}, {Override::CameraProjection, true, false, true, true},
      {Override::CameraProjection, true, true, false, false},
  };
  for (const Case& c : cases) {
    // Each row sets the type and all three inputs, nulls included, so nothing carries over from
    // the row before.
    follow->SetPositionOverrideType(c.type);
    follow->SetTarget(c.target ? anchor : nullptr);
    follow->SetCameraA(c.cameraA ? a : nullptr);
    follow->SetCameraB(c.cameraB ? b : nullptr);
    EXPECT_EQ(follow->HasValidPositionSource(), c.valid) << static_cast<int>(c.type) << c.target << c.cameraA << c.cameraB;
  }
  follow->SetTarget(nullptr);
  // The function returns {1, 2, 3} for a null target, so the position check below proves that it
  // is called even with no target set. Installing it switches the type to Scripted, and passing
  // null later puts the type back to None.
  follow->SetPositionOverride([](engine::Component* t) { return t ? Vector3{} : Vector3{1, 2, 3}; });
  EXPECT_EQ(follow->PositionOverrideType(), Override::Scripted);
  EXPECT_TRUE(follow->HasValidPositionSource()) << "a script needs no target";
  ExpectNear(follow->FinalTargetPosition(), {1, 2, 3});
  follow->SetPositionOverride(nullptr);
  EXPECT_EQ(follow->PositionOverrideType(), Override::None);
}

// Camera A looks at the world from the front, camera B (the UI camera) from elsewhere.
TEST_F(ParticlesTargetFollowTest, CameraMappings) {
  GameObject* ca = GameObject::Create("world camera");
  ca->GetTransform().SetPosition({0, 0, -20});
  auto* a = ca->AddComponent<engine::Camera>();
  GameObject* cb = GameObject::Create("ui camera");
  cb->GetTransform().SetPosition({100, 5, -10});
  auto* b = cb->AddComponent<engine::Camera>();
  target->GetTransform().SetPosition({4, 3, 0});
  effect->GetTransform().SetPosition({100, 5, 2});
  follow->SetCameraA(a);
  follow->SetCameraB(b);

  follow->SetPositionOverrideType(Override::CameraToCamera);
  Vector3 seen = a->WorldToViewportPoint({4, 3, 0});
  Vector3 mapped = follow->FinalTargetPosition();
  // The mapped point must look the same through B as the target does through A, in all three
  // viewport components, depth included.
  ExpectNear(b->WorldToViewportPoint(mapped), seen);

  // The point now has to lie on the effect's plane at z = 2. Its depth from B therefore differs
  // from the depth seen by A, and just x and y are compared.
  follow->SetKeepProjectionDistance(true);
  mapped = follow->FinalTargetPosition();
  EXPECT_NEAR(mapped.z, 2, 1e-3f) << "on the effect's plane";
  Vector3 v = b->WorldToViewportPoint(mapped);
  EXPECT_NEAR(v.x, seen.x, 1e-3f);
  EXPECT_NEAR(v.y, seen.y, 1e-3f);

  follow->SetPositionOverrideType(Override::CameraProjection);
  mapped = follow->FinalTargetPosition();
  EXPECT_NEAR(mapped.z, 2, 1e-3f);
  // In this mode the reference is the target seen through B itself, not through A. The distance
  // option is still on, so the result is again on z = 2.
  Vector3 direct = b->WorldToViewportPoint({4, 3, 0});
  v = b->WorldToViewportPoint(mapped);
  EXPECT_NEAR(v.x, direct.x, 1e-3f);
  EXPECT_NEAR(v.y, direct.y, 1e-3f);
}

TEST_F(ParticlesTargetFollowTest, LocalSimulationGetsTheTargetInTheEffectsSpace) {
  particles->simulationSpace = engine::SimulationSpace::Local;
  effect->GetTransform().SetPosition({5, 0, 0});
  follow->SetFollowFromLifetime(0);
  // The curve is 1 from start to end, so a particle is at the target from its first followed
  // frame, whatever its velocity.
  follow->SetPositionOverLifetime(engine::AnimationCurve::Linear(0, 1, 1, 1));
  EmitOne();
  Step(0.1f);
  ExpectNear(particles->Particles()[0].position, {5, 0, 0});  // the target at x = 10, seen from x = 5
}

TEST_F(ParticlesTargetFollowTest, FollowingAllocatesNothing) {
  particles->maxParticles = 50;
  follow->Play(40);
  // One frame runs before counting starts, so that any one-time set-up is not counted.
  Step(0.01f);
  testing_support::AllocationCounter counter;
  // Following from age 0 makes all 40 particles take the follow path in the two counted frames.
  // Their age stays far below the 1 second lifetime, so none drops out.
  follow->SetFollowFromLifetime(0);
  Step(0.01f);
  Step(0.01f);
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
