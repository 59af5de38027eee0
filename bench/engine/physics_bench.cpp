// One physics step with 1,000 moving trigger spheres (kinematic bodies) over 200 static
// boxes, laid out like a store seen from the side: a wide, low band in the x-y plane.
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

void BM_PhysicsStep1000SpheresOver200Boxes(benchmark::State& state) {
  engine::Driver driver;
  driver.Start();
  for (int i = 0; i < 200; ++i) {
    auto* o = engine::GameObject::Create("shelf");
    o->GetTransform().SetPosition({(i % 50) * 4.0f, (i / 50) * 4.0f, 0});
    o->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
  }
  std::vector<engine::PhysicsBody*> bodies;
  std::vector<engine::Vector3> homes;
  for (int i = 0; i < 1000; ++i) {
    auto* o = engine::GameObject::Create("item");
    engine::Vector3 home{(i % 100) * 2.0f, (i / 100) * 1.6f, 0};
    o->GetTransform().SetPosition(home);
    bodies.push_back(o->AddComponent<engine::PhysicsBody>());
    auto* s = o->AddComponent<engine::SphereCollider>();
    s->SetRadius(0.4f);
    s->SetIsTrigger(true);
    o->AddComponent<ContactCounter>();
    homes.push_back(home);
  }
  const float step = engine::Time::FixedDeltaTime();
  int frame = 0;
  auto move = [&] {
    float swing = std::sin(frame * 0.05f) * 3.0f;
    for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->MovePosition(homes[i] + engine::Vector3{swing, 0, 0});
    ++frame;
  };
  for (int i = 0; i < 130; ++i) {
    move();
    driver.Step(step);
  }
  std::size_t allocations = 0, contacts = 0;
  for (auto _ : state) {
    move();
    testing_support::AllocationCounter counter;
    driver.Step(step);
    allocations += counter.Count();
    contacts += engine::PhysicsWorld::Current().ContactCount();
  }
  state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
  state.counters["contacts"] = benchmark::Counter(static_cast<double>(contacts) / state.iterations());
}
BENCHMARK(BM_PhysicsStep1000SpheresOver200Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace
