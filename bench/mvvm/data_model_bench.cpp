// Data model hot paths: a property write that reaches one bound subscriber, and a member
// lookup by GUID hash in a model of 1,000 members.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "mvvm/data_model.h"
#include "mvvm/handles/property.h"
#include "mvvm/members/properties.h"
#include "mvvm/mvvm_extensions.h"
#include "tests/testing/alloc_counter.h"

namespace {
namespace rt = corvane::MVVM::Runtime;

struct Subscriber {
  std::int32_t last = 0;
  void OnChanged(const std::int32_t&, const std::int32_t& n) { last = n; }
};

// Builds a model of count members and appends each member's GUID hash to hashes, which is not
// cleared first. Passed an empty vector, hashes[i] belongs to the i-th member added, which the
// lookup benchmark relies on.
std::unique_ptr<rt::DataModel> ModelOf(int count, std::vector<std::int32_t>& hashes) {
  auto model = std::make_unique<rt::DataModel>();
  model->SetName("bench");
  for (int i = 0; i < count; ++i) {
    auto m = std::make_unique<rt::Members::IntProperty>();
    m->SetGUIDField(rt::DataModelMember::GUIDField::Default());
    // The hash is read after the GUID field is set and before the move below, which leaves m null.
    hashes.push_back(m->GUIDHash());
    model->AddMember(std::move(m));
  }
  return model;
}

void BM_PropertyWriteWithBoundSubscriber(benchmark::State& state) {
  std::vector<std::int32_t> hashes;
  auto model = ModelOf(1, hashes);
  rt::Property<std::int32_t> handle(model->Members()[0].Get());
  Subscriber subscriber;
  // The subscriber is bound by address, so it must stay alive and in place for as long as writes
  // are made through the handle.
  handle.ValueChanged().Add<&Subscriber::OnChanged>(&subscriber);
  std::int32_t v = 0;
  testing_support::AllocationCounter counter;
  for (auto _ : state) {
    // Incrementing first makes each write differ from the one before it, starting at 1 against the
    // subscriber's initial 0.
    handle.SetValue(++v);
    benchmark::DoNotOptimize(subscriber.last);
  }
  state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(counter.Count()) / state.iterations());
}
BENCHMARK(BM_PropertyWriteWithBoundSubscriber);

void BM_MemberLookupByHashIn1000(benchmark::State& state) {
  std::vector<std::int32_t> hashes;
  auto model = ModelOf(1000, hashes);
  rt::DataModelMember* found = nullptr;
  rt::MVVMExtensions::TryGetMember(*model, hashes[0], found);  // builds the cache
  std::size_t i = 0;
  testing_support::AllocationCounter counter;
  for (auto _ : state) {
    rt::MVVMExtensions::TryGetMember(*model, hashes[i], found);
    benchmark::DoNotOptimize(found);
    // Steps through the hashes in insertion order and wraps: after index 999, 1000 % 1000 gives 0.
    i = (i + 1) % hashes.size();
  }
  state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(counter.Count()) / state.iterations());
}
BENCHMARK(BM_MemberLookupByHashIn1000);

}  // namespace
