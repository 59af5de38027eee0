/*
 * Advances particles and an animator by hand and compares exact counts, positions and callback
 * logs. The particle tests call Simulate directly, so elapsed time is the sum of its arguments.
 * The animator test runs a frame with Step, and its behaviours append to one vector in the test
 * body, which yields a single ordered trace of both states.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/effects/particle_system.h"
#include "engine/game_object.h"
#include "tests/testing/alloc_counter.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::GameObject;

class EffectsTest : public testing_support::DriverTest {};

TEST_F(EffectsTest, ParticlesAgeMoveAndDieWithinCapacity) {
  auto* go = GameObject::Create("fx");
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->Stop(true);
  ps->maxParticles = 8;
  ps->startLifetime = 1.0f;
  ps->startSpeed = 0;
  ps->gravity = {0, -10, 0};
  // Asks for 20 with room for 8. The other 12 are not held back for later: the count is 0 once the
  // first 8 have died.
  ps->Emit(20);
  EXPECT_EQ(ps->ParticleCount(), 8);
  ps->Simulate(0.5f);
  ASSERT_EQ(ps->ParticleCount(), 8);
  EXPECT_FLOAT_EQ(ps->Particles()[0].remainingLifetime, 0.5f);
  // Velocity changes before position: -10 * 0.5 = -5, then -5 * 0.5 = -2.5.
  EXPECT_FLOAT_EQ(ps->Particles()[0].position.y, -2.5f);
  {
    testing_support::AllocationCounter counter;
    ps->Simulate(0.25f);
    EXPECT_EQ(counter.Count(), 0u);
  }
  // The total age is now 0.5 + 0.25 + 0.3 = 1.05, past the lifetime of 1.
  ps->Simulate(0.3f);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(EffectsTest, EmissionOverTimeStopsAfterANonLoopingDuration) {
  auto* ps = GameObject::Create("fx")->AddComponent<engine::ParticleSystem>();
  ps->looping = false;
  ps->duration = 0.5f;
  ps->emissionRate = 10;
  // Outlasts the one second simulated below, so no particle dies and the count is everything that
  // was emitted.
  ps->startLifetime = 10;
  ps->Play();
  for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
  EXPECT_EQ(ps->ParticleCount(), 4);
  EXPECT_FALSE(ps->IsPlaying());
}

struct Recording : engine::StateMachineBehaviour {
  std::vector<std::string>* log;
  explicit Recording(std::vector<std::string>* l) : log(l) {}
  void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& s, int) override { log->push_back("enter " + s.name); }
  void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& s, int) override { log->push_back("update " + s.name); }
  void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& s, int) override { log->push_back("exit " + s.name); }
};

TEST_F(EffectsTest, AnimatorStatesCallTheirBehavioursAndParametersKeepTheirValues) {
  std::vector<std::string> log;
  auto* go = GameObject::Create("anim");
  // Inactive until the states and behaviours are in place, so the entry into Idle finds its
  // behaviour.
  go->SetActive(false);
  auto* animator = go->AddComponent<engine::Animator>();
  animator->states = {"Idle", "Walk"};
  animator->AddBehaviour("Idle", std::make_unique<Recording>(&log));
  animator->AddBehaviour("Walk", std::make_unique<Recording>(&log));
  go->SetActive(true);
  Step();
  // Play switches at once: the exit and enter are in the log without another Step.
  animator->Play("Walk");
  EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "update Idle", "exit Idle", "enter Walk"}));
  animator->SetFloat("Speed", 2.5f);
  animator->SetTrigger("Jump");
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
  EXPECT_TRUE(animator->ConsumeTrigger(engine::Animator::StringToHash("Jump")));
  // Consuming a trigger clears it, so the second call finds nothing.
  EXPECT_FALSE(animator->ConsumeTrigger(engine::Animator::StringToHash("Jump")));
  animator->SetLayerWeight(0, 0.25f);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 0.25f);
}

}  // namespace
