#include "tests/testing/alloc_counter.h"
#include "tests/tweening/tweening_fixture.h"
#include "tweening/easing/easing.h"

namespace tweening_test {
namespace {

TEST_F(TweeningTest, RunningTweensAndEngineStepsAllocateNothing) {
  float sink = 0;
  std::vector<TweenHandle> handles;
  for (UpdateType type : {UpdateType::Update, UpdateType::FixedUpdate, UpdateType::LateUpdate, UpdateType::Segmented}) {
    for (int i = 0; i < 120; ++i) {
      // Delays and lengths spread over the steps, so tweens start, loop and complete on the way.
      TweenHandle h = Tween::Create(0.1f + 0.01f * static_cast<float>(i % 7), 0.05f * static_cast<float>(i % 3), 3,
                                    i % 2 ? LoopType::Repeat : LoopType::PingPong, &Easing::Linear, false);
      h.AddOnUpdate([&sink](float p) { sink += p; }).AddOnComplete([&sink]() { sink += 1; }).Push(type);
      handles.push_back(std::move(h));
    }
  }
  Step();  // first frame: components join the loop
  testing_support::AllocationCounter counter;
  Steps(120, 1.0f / 60.0f);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_GT(sink, 0.0f);
}

TEST_F(TweeningTest, CreatingAndPushingAllocatesNothingOnceThePoolIsWarm) {
  float sink = 0;
  auto createAndPush = [&sink](UpdateType type) {
    Tween::Create(0.05f).AddOnUpdate([&sink](float p) { sink += p; }).AddOnComplete([&sink]() { sink += 1; }).Push(type);
  };
  for (UpdateType type : {UpdateType::Update, UpdateType::Segmented})
    for (int i = 0; i < 100; ++i) createAndPush(type);
  Steps(10);  // all completed: the tweens are back in the pool with their lists' storage
  ASSERT_EQ(TweenEngines::GetEngine(UpdateType::Update).RunningCount(), 0);
  testing_support::AllocationCounter counter;
  for (UpdateType type : {UpdateType::Update, UpdateType::Segmented})
    for (int i = 0; i < 100; ++i) createAndPush(type);
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace tweening_test
