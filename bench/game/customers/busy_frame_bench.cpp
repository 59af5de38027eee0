// The whole busy store on one core, simulation only (no drawing): the busy store of
// busy_store.h with 50 customers, 500 goods in flight (half jumping, half flying straight from
// one stockpile toward another, flights long enough that none lands while measured) and 10,000
// running tweens on the per-frame engine, each writing its progress to a float.
//
// BM_BusyFrame times whole frames. The frame loop has no per-subsystem timing, so the split is
// measured apart, over the same world: each BM_BusyShare case advances the game clock as the
// loop does and runs one subsystem's share of a frame alone, the frame's calls (physics steps at
// the fixed step, per-frame, after-update) of that subsystem's components only:
//   movement      the characters' components (walking, routes, animation, the player)
//   navigation    the navigation agents
//   tweens        the tween engines (the 10,000 tweens and the goods' flights)
//   physics       colliders, bodies and the character controllers, and the physics step itself
//   interactions  the interactions', customers' and inventory's components
// A component belongs to the first of these whose namespace (or engine type) it has; what is in
// none of them (routines, the UI, the framework's other packages) is the frame minus the shares.
#include <benchmark/benchmark.h>
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "bench/game/customers/busy_store.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene_loader.h"
#include "tweening/easing/easing.h"
#include "tweening/tween.h"

namespace {

using corvane::Tweening::Runtime::LoopType;
using corvane::Tweening::Runtime::Tween;
using corvane::Tweening::Runtime::TweenHandle;
using corvane::Tweening::Runtime::UpdateType;
using customers_bench::BusyStore;
using engine::Component;
using engine::GameObject;

constexpr int CUSTOMERS = 50, GOODS = 500, TWEENS = 10000;
constexpr float DT = 1.0f / 60.0f;

enum class Subsystem { Movement, Navigation, Tweens, Physics, Interactions, Other };

std::string TypeName(const Component& c) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 ? name.get() : typeid(c).name();
}

Subsystem Classify(const Component& c) {
  if (dynamic_cast<const engine::NavMeshAgent*>(&c)) return Subsystem::Navigation;
  if (dynamic_cast<const engine::Collider*>(&c) || dynamic_cast<const engine::PhysicsBody*>(&c))
    return Subsystem::Physics;
  const std::string name = TypeName(c);
  auto in = [&](const char* ns) { return name.find(ns) != std::string::npos; };
  if (in("corvane::Tweening::")) return Subsystem::Tweens;
  if (in("::Characters::") || in("::PathFinding::")) return Subsystem::Movement;
  if (in("::Interactions::") || in("::Customers::") || in("::InventorySystem::")) return Subsystem::Interactions;
  return Subsystem::Other;
}

void Collect(GameObject& o, Subsystem subsystem, std::vector<Component*>& out) {
  if (!o.ActiveInHierarchy()) return;
  for (const auto& c : o.Components())
    if (c->IsActiveAndEnabled() && Classify(*c) == subsystem) out.push_back(c.get());
  for (const auto& child : o.Children()) Collect(*child, subsystem, out);
}

// The frame's calls of one component, as the frame loop makes them: they are the component's
// protected members, reached through a pointer to member named from a class derived from it.
struct FrameCalls : Component {
  static void FixedStep(Component* c) { (c->*&FrameCalls::FixedUpdate)(); }
  static void Frame(Component* c) { (c->*&FrameCalls::Update)(); }
  static void AfterFrame(Component* c) { (c->*&FrameCalls::LateUpdate)(); }
};

class BusyWorld {
 public:
  BusyWorld() {
    engine::Log::SetQuiet(true);
    store.extraAssets = R"({"assets": [{"id": "bench_tweening", "type": "TweeningProjectSettings",
        "fields": {"_updateCapacity": 11000, "_segmentedCapacity": 200, "_segmentSize": 50}}]})";
    store.Open();
    store.Populate(CUSTOMERS);
    // Goods: from a stockpile of 10 x 5 x 10 toward one at the other end of the ground floor.
    GameObject* from = GameObject::Create("Goods From");
    from->GetTransform().SetPosition({-10, 0, 3});
    GameObject* to = GameObject::Create("Goods To");
    to->GetTransform().SetPosition({10, 0, 3});
    const engine::Transform* target = &to->GetTransform();
    for (int i = 0; i < GOODS; ++i) {
      GameObject* o = GameObject::Create("Good");
      o->GetTransform().SetPosition({-10 + 0.2f * (i % 10), 0.2f * ((i / 10) % 5), 3 + 0.2f * (i / 50)});
      auto* item = o->AddComponent<Game::Scripts::Runtime::InventorySystem::WorldItem>();
      const engine::Vector3 cell{0.2f * (i % 10), 0.2f * ((i / 10) % 5), 0.2f * (i / 50)};
      auto at = [target, cell] { return target->Position() + cell; };
      auto facing = [target] { return target->Rotation(); };
      if (i % 2)
        item->JumpTo(at, facing, engine::Vector3::One(), 1.0f, 1.0e6f, nullptr);
      else
        item->TweenTo(at, facing, engine::Vector3::One(), 1.0e6f, nullptr);
      goods.push_back(item);
    }
    values.assign(TWEENS, 0.0f);
    for (int i = 0; i < TWEENS; ++i) {
      float* value = &values[static_cast<std::size_t>(i)];
      TweenHandle h = Tween::Create(1.0f + 0.001f * static_cast<float>(i), 0.0f, -1, LoopType::PingPong,
                                    &corvane::Tweening::Runtime::Easing::Linear, false);
      h.AddOnUpdate([value](float p) { *value = p; }).Push(UpdateType::Update);
      tweens.push_back(std::move(h));
    }
    store.Run(1.0f);
  }
  ~BusyWorld() {
    store.Stop();
    store.Close();
  }
  std::vector<Component*> Components(Subsystem subsystem) {
    std::vector<Component*> out;
    std::vector<engine::Scene> scenes = engine::SceneLoader::LoadedScenes();
    scenes.push_back(store.driver->GetWorld().PersistentScene());
    for (engine::Scene scene : scenes)
      for (GameObject* root : scene.RootObjects()) Collect(*root, subsystem, out);
    return out;
  }
  int Flying() const {
    int n = 0;
    for (auto* item : goods) n += item->IsFlying();
    return n;
  }
  int Running() const {
    int n = 0;
    for (const auto& h : tweens) n += h.IsAlive();
    return n;
  }
  engine::TimeState& Time() { return store.driver->GetWorld().GetTime(); }

  BusyStore store;
  std::vector<Game::Scripts::Runtime::InventorySystem::WorldItem*> goods;
  std::vector<TweenHandle> tweens;
  std::vector<float> values;
};

void Check(benchmark::State& state, BusyWorld& world) {
  state.counters["customers"] = static_cast<double>(world.store.customers->CustomersCount());
  state.counters["goods_in_flight"] = world.Flying();
  state.counters["tweens_running"] = world.Running();
  if (world.Flying() != GOODS || world.Running() != TWEENS)
    state.SkipWithError("the busy store lost goods or tweens in flight");
}

void BM_BusyFrame(benchmark::State& state) {
  BusyWorld world;
  for (auto _ : state) world.store.Step(DT);
  Check(state, world);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

void BM_BusyShare(benchmark::State& state, Subsystem subsystem) {
  BusyWorld world;
  std::vector<Component*> components = world.Components(subsystem);
  engine::TimeState& time = world.Time();
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
  for (auto _ : state) {
    ++time.frameCount;
    time.unscaledDeltaTime = DT;
    time.deltaTime = DT * time.timeScale;
    time.realTime += DT;
    time.unscaledTime += DT;
    time.gameTime += time.deltaTime;
    time.fixedAccumulator += time.deltaTime;
    while (time.fixedAccumulator >= time.fixedDeltaTime) {
      time.inFixedStep = true;
      time.fixedTime += time.fixedDeltaTime;
      for (Component* c : components) FrameCalls::FixedStep(c);
      if (subsystem == Subsystem::Physics) physics.Step();
      time.inFixedStep = false;
      time.fixedAccumulator -= time.fixedDeltaTime;
    }
    for (Component* c : components) FrameCalls::Frame(c);
    for (Component* c : components) FrameCalls::AfterFrame(c);
  }
  state.counters["components"] = static_cast<double>(components.size());
  Check(state, world);
}
BENCHMARK_CAPTURE(BM_BusyShare, movement, Subsystem::Movement)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_BusyShare, navigation, Subsystem::Navigation)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_BusyShare, tweens, Subsystem::Tweens)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_BusyShare, physics, Subsystem::Physics)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_BusyShare, interactions, Subsystem::Interactions)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace
