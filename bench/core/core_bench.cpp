// Hot paths of the core package: a stat's recomputation, byte-size text, and a module search
// over an owner's hierarchy.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/common/integer_ext.h"
#include "core/modules/module_behaviour.h"
#include "core/modules/modules_owner_behaviour.h"
#include "core/stats/stat.h"
#include "engine/driver.h"
#include "engine/game_object.h"

namespace {
using corvane::Common::Runtime::Stat;
using corvane::Common::Runtime::StatModifier;

void BM_StatRecompute(benchmark::State& state) {
  Stat stat(10);
  const auto kinds = {StatModifier::Type::Flat, StatModifier::Type::PercentAdd, StatModifier::Type::PercentMult};
  for (int i = 0; i < state.range(0); ++i)
    stat.AddModifier(std::make_shared<StatModifier>(0.01f * static_cast<float>(i), *(kinds.begin() + i % 3)));
  float base = 10;
  for (auto _ : state) {
    stat.baseValue = base += 1;  // forces the sort and the walk
    benchmark::DoNotOptimize(stat.Value());
  }
}
BENCHMARK(BM_StatRecompute)->Arg(4)->Arg(32);

void BM_FormatAsSize(benchmark::State& state) {
  std::int64_t bytes = 1;
  for (auto _ : state) {
    bytes = bytes * 7 + 3;
    if (bytes < 0) bytes = 1;
    benchmark::DoNotOptimize(corvane::Common::Runtime::IntegerExt::FormatAsSize(bytes));
  }
}
BENCHMARK(BM_FormatAsSize);

class Owner : public corvane::Common::Runtime::ModulesOwnerBehaviour<Owner> {};
class Part : public corvane::Common::Runtime::ModuleBehaviour<Owner> {
 protected:
  void Init() override {}
  void LateInit() override {}
  void DelayedInit() override {}
};
class Other : public engine::Component {};

void BM_FindAllModules(benchmark::State& state) {
  engine::Driver driver;
  driver.Start();
  engine::GameObject* root = engine::GameObject::Create("owner");
  auto* owner = root->AddComponent<Owner>();
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject* child = engine::GameObject::Create("child", root);
    child->AddComponent<Other>();
    if (i % 2 == 0) child->AddComponent<Part>();
  }
  for (auto _ : state) benchmark::DoNotOptimize(owner->FindAllModules().size());
}
BENCHMARK(BM_FindAllModules)->Arg(8)->Arg(64);

}  // namespace
