// 1,000 moving trigger spheres (kinematic bodies) over 200 static boxes, laid out like a store
// seen from the side: a wide, low band in the x-y plane.
//   PhysicsStep: the physics world's step alone (the bodies take their requested poses, the
//     broad phase, the contacts and the trigger calls); the moves are requested outside the
//     timing.
//   MovesAndFrame: requesting the 1,000 moves and one whole frame with one physics step (the
//     per-frame calls include the bodies' interpolation).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/driver.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/time.h"
#include "tests/testing/alloc_counter.h"

namespace {

class ContactCounter : public engine::Component {
 public:
  long calls = 0;

 protected:
  void OnTriggerEnter(engine::Collider*) override { ++calls; }
  void OnTriggerStay(engine::Collider*) override { ++calls; }
  void OnTriggerExit(engine::Collider*) override { ++calls; }
};

class StoreBand {
 public:
  StoreBand() {
    _driver.Start();
    for (int i = 0; i < 200; ++i) {
      auto* o = engine::GameObject::Create("shelf");
      o->GetTransform().SetPosition({(i % 50) * 4.0f, (i / 50) * 4.0f, 0});
      o->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
    }
    for (int i = 0; i < 1000; ++i) {
      auto* o = engine::GameObject::Create("item");
      engine::Vector3 home{(i % 100) * 2.0f, (i / 100) * 1.6f, 0};
      o->GetTransform().SetPosition(home);
      _bodies.push_back(o->AddComponent<engine::PhysicsBody>());
      auto* s = o->AddComponent<engine::SphereCollider>();
      s->SetRadius(0.4f);
      s->SetIsTrigger(true);
      _counters.push_back(o->AddComponent<ContactCounter>());
      _homes.push_back(home);
    }
    for (int i = 0; i < 130; ++i) {
      RequestMoves();
      Frame();
    }
  }

  // Each body swings along x; the swing changes every call.
  void RequestMoves() {
    float swing = std::sin(static_cast<float>(_moves) * 0.05f) * 3.0f;
    _lastSwing = {swing, 0, 0};
    for (std::size_t i = 0; i < _bodies.size(); ++i) _bodies[i]->MovePosition(_homes[i] + _lastSwing);
    ++_moves;
  }
  // One frame of one physics step.
  void Frame() { _driver.Step(engine::Time::FixedDeltaTime()); }

  long TriggerCalls() const {
    long n = 0;
    for (const ContactCounter* c : _counters) n += c->calls;
    return n;
  }
  // Whether every body stands where the last request put it.
  bool BodiesAtLastRequest() const {
    for (std::size_t i = 0; i < _bodies.size(); ++i)
      if (_bodies[i]->Position() != _homes[i] + _lastSwing) return false;
    return true;
  }

 private:
  engine::Driver _driver;
  std::vector<engine::PhysicsBody*> _bodies;
  std::vector<ContactCounter*> _counters;
  std::vector<engine::Vector3> _homes;
  engine::Vector3 _lastSwing;
  int _moves = 0;
};

// Fails the run unless every iteration moved the bodies and delivered trigger calls.
void CheckWork(benchmark::State& state, const StoreBand& band, long triggerCallsBefore, std::size_t contacts) {
  if (!band.BodiesAtLastRequest()) state.SkipWithError("the bodies did not take their requested poses");
  if (contacts == 0 || band.TriggerCalls() - triggerCallsBefore < state.iterations())
    state.SkipWithError("the steps found no contacts or delivered no trigger calls");
}

void BM_PhysicsStep1000SpheresOver200Boxes(benchmark::State& state) {
  StoreBand band;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
  const long triggerCalls = band.TriggerCalls();
  std::size_t allocations = 0, contacts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    band.RequestMoves();
    state.ResumeTiming();
    testing_support::AllocationCounter counter;
    physics.Step();
    allocations += counter.Count();
    contacts += physics.ContactCount();
  }
  state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
  state.counters["contacts"] = benchmark::Counter(static_cast<double>(contacts) / state.iterations());
  CheckWork(state, band, triggerCalls, contacts);
}
BENCHMARK(BM_PhysicsStep1000SpheresOver200Boxes)->Unit(benchmark::kMicrosecond);

void BM_MovesAndFrame1000SpheresOver200Boxes(benchmark::State& state) {
  StoreBand band;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
  const long triggerCalls = band.TriggerCalls();
  const double fixedTime = engine::Time::FixedTime();
  std::size_t allocations = 0, contacts = 0;
  for (auto _ : state) {
    band.RequestMoves();
    testing_support::AllocationCounter counter;
    band.Frame();
    allocations += counter.Count();
    contacts += physics.ContactCount();
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
  state.counters["contacts"] = benchmark::Counter(static_cast<double>(contacts) / state.iterations());
  CheckWork(state, band, triggerCalls, contacts);
  const double steps = (engine::Time::FixedTime() - fixedTime) / engine::Time::FixedDeltaTime();
  if (std::lround(steps) != state.iterations()) state.SkipWithError("a frame did not run exactly one physics step");
}
BENCHMARK(BM_MovesAndFrame1000SpheresOver200Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace
