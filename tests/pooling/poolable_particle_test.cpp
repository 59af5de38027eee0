/*
 * Plays short particle effects taken from pools and checks that each goes back exactly once. An
 * effect that stops by itself returns to its pool; one that was released earlier must not be
 * returned again when it stops. Time moves only through the fixed steps of the tests.
 */
#include <gtest/gtest.h>

#include "engine/effects/particle_system.h"
#include "pooling/component_pool.h"
#include "pooling/poolable_particle.h"
#include "tests/testing/driver_fixture.h"

namespace {
using corvane::Pooling::Runtime::ComponentPool;
using corvane::Pooling::Runtime::EngineObjectPool;
using corvane::Pooling::Runtime::PoolableParticle;
using engine::GameObject;

// A one-shot effect: emits for 0.1 s, its particles live 0.2 s.
class PoolableParticleTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    auto* source = GameObject::Create("Burst");
    source->SetActive(false);
    auto* system = source->AddComponent<engine::ParticleSystem>();
    system->looping = false;
    system->duration = 0.1f;
    system->startLifetime = 0.2f;
    system->emissionRate = 50;
    burst = source->AddComponent<PoolableParticle>();
  }

  PoolableParticle* burst = nullptr;
};

TEST_F(PoolableParticleTest, AnEffectThatPlaysOutReturnsItselfToItsPool) {
  ComponentPool<PoolableParticle> pool(burst);
  PoolableParticle* element = pool.Get();
  // At 0.05 s the effect is still within its 0.1 s of emission.
  Step(0.05f);
  ASSERT_TRUE(element->ParticleSystem()->IsAlive());
  EXPECT_EQ(pool.CountInactive(), 0);

  // Another 0.5 s takes it well past 0.3 s, when the last particles have died (0.1 s of emission
  // plus 0.2 s of life).
  Steps(10, 0.05f);
  EXPECT_EQ(pool.CountInactive(), 1);
  EXPECT_TRUE(element->Released());
  EXPECT_FALSE(element->GetGameObject()->ActiveSelf());

  // Handed out again and played again, it comes back again.
  EXPECT_EQ(pool.Get(), element);
  element->ParticleSystem()->Play();
  Steps(10, 0.05f);
  EXPECT_EQ(pool.CountInactive(), 1);
}

TEST_F(PoolableParticleTest, AnEffectReleasedBeforeItStopsIsNotReleasedAgain) {
  // This pool leaves released elements active, so the effect goes on to its stop.
  burst->GetGameObject()->SetActive(true);
  EngineObjectPool<PoolableParticle> pool(burst);
  PoolableParticle* element = pool.Get();
  Step(0.05f);
  // Released in mid-play, so the stop comes later, with the element already inactive in the pool's
  // count.
  pool.Release(element);
  Steps(10, 0.05f);
  ASSERT_FALSE(element->ParticleSystem()->IsAlive());
  EXPECT_EQ(pool.CountInactive(), 1);
  // A second release from the stop would surface as a logged exception or a wrong count.
  EXPECT_TRUE(log.Texts(engine::LogType::Exception).empty());
}

}  // namespace
