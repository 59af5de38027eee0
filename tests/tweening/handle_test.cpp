/*
 * Pins down who keeps a tween alive and what a handle can still do once it is gone. Before Push a
 * tween lives through its owning handles; Push moves that role to the engine, and removal returns
 * the tween to the pool for reuse. Handles left over then see nothing: the IfAlive operations do
 * nothing, while builder calls on an empty handle throw.
 */
#include "tests/tweening/tweening_fixture.h"
#include "tweening/tween_pool.h"

namespace tweening_test {
namespace {

TEST_F(TweeningTest, AHandleReachesItsRunningTweenAndNothingAfterItsRemoval) {
  TweenHandle h = Tween::Create(0.5f);
  Tween* tween = h.GetValue();
  EXPECT_TRUE(h.strongReferenceExist());
  h.Push(UpdateType::Update);
  EXPECT_FALSE(h.strongReferenceExist());
  EXPECT_EQ(h.Value(), tween);
  Tween* out = nullptr;
  EXPECT_TRUE(h.TryGetValue(out));
  Step(1.0f);  // completed and removed
  EXPECT_EQ(h.Value(), nullptr);
  // A failed lookup also clears out, which still held the tween from the successful call above.
  EXPECT_FALSE(h.TryGetValue(out));
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE(h.IsAlive());

  int calls = 0;
  h.StopIfAlive(true);
  h.SetPauseIfAlive(true);
  h.ResetValuesIfAlive();
  h.CompleteIfAlive();
  h.AddOnStartIfAlive([&calls](ITween&) { ++calls; });
  h.AddOnUpdateIfAlive([&calls](ITween&) { ++calls; });
  h.AddOnCompleteIfAlive([&calls](ITween&) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TweeningTest, AReusedTweenIsNotReachedThroughAnOldHandle) {
  TweenHandle old = Tween::Create(0.1f);
  Tween* storage = old.GetValue();
  old.Push(UpdateType::Update);
  Step(0.2f);
  TweenHandle fresh = Tween::Create(10.0f);  // the pool hands out the storage released last
  ASSERT_EQ(fresh.GetValue(), storage);
  // Both handles were given the same storage, so comparing addresses could not tell them apart;
  // the old one has to recognise that its own use of the storage is over.
  EXPECT_FALSE(old.IsAlive());
  old.StopIfAlive(false);
  EXPECT_FALSE(fresh.GetValue()->Stopped());
}

TEST_F(TweeningTest, AnUnpushedTweenLivesAsLongAsAnOwningHandle) {
  // Needs at least one idle tween in the pool here, because the count is unsigned and is expected
  // to drop by one below.
  const std::size_t inactive = TweenPool::CountInactive();
  TweenHandle weak;
  {
    TweenHandle h = Tween::Create(1.0f);
    TweenHandle copy = h;
    EXPECT_TRUE(copy.strongReferenceExist());
    h = TweenHandle::Empty();
    EXPECT_TRUE(copy.IsAlive());
    weak = copy;
    weak.DisposeStrongReference();
    // copy is the last owner now: h was emptied and weak gave up its share, so the tween returns
    // to the pool when copy leaves the block.
    EXPECT_TRUE(copy.IsAlive());
    EXPECT_EQ(TweenPool::CountInactive(), inactive - 1);
  }
  EXPECT_FALSE(weak.IsAlive());
  EXPECT_EQ(TweenPool::CountInactive(), inactive);
}

TEST_F(TweeningTest, OwningCopiesDoNotExtendThePushedTweensLife) {
  TweenHandle h = Tween::Create(0.1f);
  TweenHandle copy = h;
  h.Push(UpdateType::Update);
  // Holding a reference and reaching a live tween are separate things: copy keeps its reference
  // after the push, yet the tween is gone once the engine finishes it.
  EXPECT_TRUE(copy.strongReferenceExist());
  Step(0.2f);
  EXPECT_FALSE(copy.IsAlive());
  EXPECT_FALSE(h.IsAlive());
}

TEST_F(TweeningTest, ReleasingTheOwningReferenceTwiceIsAnError) {
  TweenHandle h = Tween::Create(1.0f);
  h.DisposeStrongReference();
  EXPECT_FALSE(h.IsAlive());  // nobody else owned it
  try {
    h.DisposeStrongReference();
    FAIL() << "expected an error";
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Strong reference is already dispossed");
  }
}

TEST_F(TweeningTest, AnEmptyHandleOwnsNothingAndRefusesBuilderOperations) {
  TweenHandle h = TweenHandle::Empty();
  EXPECT_FALSE(h.strongReferenceExist());
  EXPECT_FALSE(h.IsAlive());
  h.StopIfAlive(true);
  EXPECT_THROW(h.SetLoopType(LoopType::Repeat), engine::NullReferenceException);
  EXPECT_THROW(h.AddOnUpdate([]() {}), engine::NullReferenceException);
  EXPECT_THROW(h.Push(UpdateType::Update), engine::NullReferenceException);
}

TEST_F(TweeningTest, BuilderOperationsWorkOnARunningTween) {
  TweenHandle h = Tween::Create(1.0f);
  h.Push(UpdateType::Update);
  int completions = 0;
  h.SetLoopType(LoopType::Repeat).SetMaxLoopCount(2).AddOnComplete([&completions]() { ++completions; });
  Steps(2, 1.0f);
  EXPECT_EQ(completions, 1);
}

// The value -1 acts differently on the two paths: given to Create, the tween goes on repeating
// past two cycles, while SetMaxLoopCount(-1) lets it complete at the end of the first.
TEST_F(TweeningTest, SetMaxLoopCountMinusOneMakesTheFirstCycleTheLast) {
  struct Row {
    bool setThroughHandle;
    int completionsAfterTwoCycles;
  };
  for (Row row : {Row{true, 1}, Row{false, 0}}) {
    TweenHandle h = Tween::Create(1.0f, 0.0f, -1, LoopType::Repeat, TweenDelegates::Ease(), false);
    if (row.setThroughHandle) h.SetMaxLoopCount(-1);
    int completions = 0;
    h.AddOnComplete([&completions](Tween&) { ++completions; }).Push(UpdateType::Update);
    Steps(2, 1.0f);
    EXPECT_EQ(completions, row.completionsAfterTwoCycles) << row.setThroughHandle;
    // The row that did not complete would otherwise go on running with a callback that refers to
    // this pass's counter.
    h.StopIfAlive(false);
  }
}

TEST_F(TweeningTest, EveryCallbackFormReceivesItsArguments) {
  TweenHandle h = Tween::Create(1.0f);
  // Doubling makes eased and raw progress differ, 2 against 1 at the end, so swapped arguments
  // would show.
  h.SetEase(TweenDelegates::Ease([](float k) { return 2 * k; }));
  std::vector<std::string> calls;
  h.AddOnStart([&calls]() { calls.push_back("start"); })
      .AddOnStart([&calls](ITween&) { calls.push_back("start tween"); })
      .AddOnUpdate([&calls](ITween&) { calls.push_back("update tween"); })
      .AddOnUpdate([&calls]() { calls.push_back("update"); })
      .AddOnUpdate([&calls](float p) { calls.push_back(fmt::format("progress {}", p)); })
      .AddOnUpdate([&calls](float p, float raw) { calls.push_back(fmt::format("progress {} raw {}", p, raw)); })
      .AddOnUpdate([&calls](Tween& t) { calls.push_back(fmt::format("time {}", t.Time())); })
      .AddOnComplete([&calls](ITween&) { calls.push_back("complete tween"); })
      .AddOnComplete([&calls](Tween& t) { calls.push_back(fmt::format("complete at {}", t.Time())); })
      .AddOnComplete([&calls]() { calls.push_back("complete"); });
  h.Push(UpdateType::Update);
  calls.clear();
  h.CompleteIfAlive();
  // CompleteIfAlive takes the time to the largest float, the 3.4028235e+38 seen here, while raw
  // progress still stops at 1.
  EXPECT_EQ(calls, (std::vector<std::string>{"update tween", "update", "progress 2", "progress 2 raw 1",
                                             "time 3.4028235e+38", "complete tween", "complete at 3.4028235e+38",
                                             "complete"}));
}

}  // namespace
}  // namespace tweening_test
