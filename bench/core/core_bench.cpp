// Hot paths of the core package: a stat's recomputation, byte-size text, and a module search
// over an owner's hierarchy.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/common/integer_ext.h"
#include "core/modules/module_behaviour.h"
#include "core/modules/modules_owner_behaviour.h"
#include "core/stats/stat.h"
#include "engine/driver.h"
#include "engine/game_object.h"

namespace {
using corvane::Common::Runtime::Stat;
using corvane::Common::Runtime::StatModifier;

// Counts its recomputations, so the benchmark can show that each iteration did one.
class CountingStat : public Stat {
 public:
  using Stat::Stat;
  std::int64_t recomputes = 0;

 protected:
  float CalculateFinalValue() override {
    ++recomputes;
    return Stat::CalculateFinalValue();
  }
};

void BM_StatRecompute(benchmark::State& state) {
  CountingStat stat(10);
  const auto kinds = {StatModifier::Type::Flat, StatModifier::Type::PercentAdd, StatModifier::Type::PercentMult};
  for (int i = 0; i < state.range(0); ++i)
    stat.AddModifier(std::make_shared<StatModifier>(0.01f * static_cast<float>(i), *(kinds.begin() + i % 3)));
  // Two base values in turn: every write differs from the last, so every read recomputes
  // (the sort and the walk), however long the run.
  const std::array<float, 2> bases{10, 11};
  std::array<float, 2> expected{};
  for (std::size_t b = 0; b < bases.size(); ++b) {
    stat.baseValue = bases[b];
    expected[b] = stat.Value();
  }
  const std::int64_t before = stat.recomputes;
  std::size_t b = bases.size() - 1;  // the base written last
  float last = 0;
  for (auto _ : state) {
    b ^= 1;
    stat.baseValue = bases[b];
    last = stat.Value();
    benchmark::DoNotOptimize(last);
  }
  if (stat.recomputes - before != state.iterations() || last != expected[b])
    state.SkipWithError("the stat did not recompute on every iteration");
}
BENCHMARK(BM_StatRecompute)->Arg(4)->Arg(32);

// Sizes as the game shows them: bytes, kilobytes, a save file, downloads, disks.
constexpr std::array<std::int64_t, 12> kSizes{
    0, 1, 512, 1023, 1536, 10'240, 524'288, 3'500'000, 123'456'789, 1'073'741'824, 3'221'225'472, 1'099'511'627'776};

void BM_FormatAsSize(benchmark::State& state) {
  std::size_t expectedChars = 0;
  for (std::int64_t bytes : kSizes) expectedChars += corvane::Common::Runtime::IntegerExt::FormatAsSize(bytes).size();
  std::size_t i = 0, chars = 0;
  for (auto _ : state) {
    std::string text = corvane::Common::Runtime::IntegerExt::FormatAsSize(kSizes[i]);
    chars += text.size();
    benchmark::DoNotOptimize(text);
    i = i + 1 == kSizes.size() ? 0 : i + 1;
  }
  // Every iteration formatted its entry of the table.
  const auto n = static_cast<std::size_t>(state.iterations());
  std::size_t want = n / kSizes.size() * expectedChars;
  for (std::size_t k = 0; k < n % kSizes.size(); ++k)
    want += corvane::Common::Runtime::IntegerExt::FormatAsSize(kSizes[k]).size();
  if (chars != want) state.SkipWithError("the sizes were not all formatted");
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
