/*
 * Exercises tween sequences: members running one after another or side by side, completion on
 * demand, the rules for pushing and appending, and the return of members to the tween pool. Tweens
 * are created first, handed to a sequence that takes ownership of them, and then pushed and
 * stepped through it. Members and sequence write to one shared event list, so the comparisons
 * check the order between them as well as the progress values.
 */
#include <string>
#include <vector>

#include "engine/time.h"
#include "tests/tweening/tweening_fixture.h"
#include "tweening/easing/easing.h"
#include "tweening/sequences/tween_sequence.h"
#include "tweening/tween_pool.h"

namespace tweening_test {
namespace {

class SequenceTest : public TweeningTest {
 protected:
  // Takes and returns the handle, so that it can be wrapped around a Create call. It has to run
  // before the push, because the started event is raised during the push.
  TweenSequenceHandle RecordSequence(TweenSequenceHandle h) {
    h.AddOnStartIfAlive([this](ITween&) { events.push_back("seq started"); });
    h.AddOnUpdate([this] { events.push_back("seq updated"); }).AddOnComplete([this] { events.push_back("seq completed"); });
    return h;
  }
  void StepMarked(int n, float dt) {
    for (int i = 0; i < n; ++i) {
      // The marker goes in before the step, so the events after it belong to that step and those
      // before the first marker to the push.
      events.push_back("step");
      Step(dt);
    }
  }
  TweenHandle Member(float duration, const std::string& name, float delay = 0) {
    TweenHandle h = Tween::Create(duration, delay);
    Record(h, name);
    return h;
  }
};

TEST_F(SequenceTest, SequentialMembersFollowOneAnotherOnTheNextStep) {
  // With steps of 0.5 s, a needs two and b four. The step that ends a does not start b; the next
  // one does, and counts in full for b: 0.5 of 2 s gives 0.25. The seventh step finds nothing left
  // to run.
  TweenHandle a = Member(1.0f, "a"), b = Member(2.0f, "b");
  TweenSequenceHandle s = RecordSequence(TweenSequence::Create(SequenceMode::Sequential, a, b));
  s.Push(UpdateType::Update);
  StepMarked(7, 0.5f);
  const std::vector<std::string> expected = {
      "seq started", "a started", "a updated 0", "seq updated",                     // push
      "step", "a updated 0.5", "seq updated",                                      //
      "step", "a updated 1", "a completed", "seq updated",                         // a ends
      "step", "b started", "b updated 0.25", "seq updated",                        // b's first update
      "step", "b updated 0.5", "seq updated",                                      //
      "step", "b updated 0.75", "seq updated",                                     //
      "step", "b updated 1", "b completed", "seq updated", "seq completed",        // b ends the sequence
      "step"};
  EXPECT_EQ(events, expected);
  EXPECT_FALSE(s.IsAlive());
  EXPECT_FALSE(a.IsAlive());
}

TEST_F(SequenceTest, ParallelEndsWithTheLongestMemberAndStopsTheRestWithTheirCompletion) {
  // The 2 s member runs on unscaled time, so at half speed the 1.5 s member is still running
  // when the longest one ends.
  TweenHandle shortScaled = Member(1.5f, "short");
  TweenHandle longUnscaled = Member(2.0f, "long");
  longUnscaled.SetIgnoreTimescale(true);
  TweenSequenceHandle s = RecordSequence(TweenSequence::Create(SequenceMode::Parallel, shortScaled, longUnscaled));
  EXPECT_EQ(s.GetValue()->LongestTweenIndex(), 1);
  s.Push(UpdateType::Update);
  // Four steps of 0.5 s give the unscaled member its full 2 s. The scaled one gets half of that,
  // and 1 s of 1.5 s is 0.6666667.
  engine::Time::SetTimeScale(0.5f);
  events.clear();
  StepMarked(4, 0.5f);
  const std::vector<std::string> lastStep = {"step",           "short updated 0.6666667", "long updated 1",
                                             "long completed", "seq updated",            "short completed",
                                             "seq completed"};
  // The short member is completed by the sequence without an update to 1, so its last progress
  // stays at two thirds. Its completion comes before that of the sequence.
  EXPECT_EQ(std::vector<std::string>(events.end() - 7, events.end()), lastStep);
  // The time scale is global state, so it is put back to keep later steps at normal speed.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(SequenceTest, TheLongestMemberIsByTotalLengthAndTheFirstAmongEquals) {
  struct Case {
    float durationA, delayA, durationB, delayB;
    int longest;
  };
  const Case cases[] = {
      {1, 0, 1, 0, 0},      // equal: the first stays
      {1.5f, 0, 1, 1, 1},   // delay 1 + 1 is longer than 1.5
      {2, 0, 1, 0.5f, 0},
  };
  for (const Case& c : cases) {
    TweenHandle a = Tween::Create(c.durationA, c.delayA), b = Tween::Create(c.durationB, c.delayB);
    TweenSequenceHandle s = TweenSequence::Create(SequenceMode::Parallel);
    s.Append(a).Append(b);
    EXPECT_EQ(s.GetValue()->LongestTweenIndex(), c.longest);
    // Appending moves ownership from the handle to the sequence. The handle can still be used to
    // look at the tween, which lives as long as its owner keeps it.
    EXPECT_FALSE(a.strongReferenceExist());  // the sequence owns its members now
    EXPECT_TRUE(a.IsAlive());
  }
}

TEST_F(SequenceTest, CompleteOnAParallelSequenceFinishesAtTheNextStep) {
  TweenHandle a = Member(1.0f, "a"), b = Member(2.0f, "b");
  TweenSequenceHandle s = RecordSequence(TweenSequence::Create(SequenceMode::Parallel, a, b));
  s.Push(UpdateType::Update);
  events.clear();
  s.CompleteIfAlive();
  // The members finish inside the call, in their order in the sequence. They had already started
  // at the push, so no started events appear; the sequence reports its own completion in the next
  // step.
  EXPECT_EQ(events, (std::vector<std::string>{"a updated 1", "a completed", "b updated 1", "b completed"}));
  events.clear();
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"seq updated", "seq completed"}));
  EXPECT_FALSE(s.IsAlive());
}

TEST_F(SequenceTest, CompleteOnASequentialSequenceEndsItWithoutItsOwnCompletion) {
  TweenHandle a = Member(1.0f, "a"), b = Member(2.0f, "b");
  TweenSequenceHandle s = RecordSequence(TweenSequence::Create(SequenceMode::Sequential, a, b));
  s.Push(UpdateType::Update);
  events.clear();
  s.CompleteIfAlive();
  // Only a had started at the push, so b has to be started before it can be finished. The
  // following step brings a last update of the sequence and no completion event.
  EXPECT_EQ(events, (std::vector<std::string>{"a updated 1", "a completed", "b started", "b updated 1", "b completed"}));
  events.clear();
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"seq updated"}));
  EXPECT_FALSE(s.IsAlive());
}

TEST_F(SequenceTest, PushAndAppendRules) {
  TweenSequenceHandle empty = TweenSequence::Create(SequenceMode::Sequential);
  EXPECT_THROW(
      {
        try {
          empty.Push(UpdateType::Update);
        } catch (const engine::InvalidOperationException& e) {
          EXPECT_STREQ(e.what(), "TweenSequence cannot start without tweens!");
          throw;
        }
      },
      engine::InvalidOperationException);

  TweenHandle a = Tween::Create(1.0f);
  TweenSequenceHandle s = TweenSequence::Create(SequenceMode::Sequential, a);
  // The raw pointer allows a second Push directly on the sequence, so that its own check is the
  // one that answers.
  ITween* sequence = s.Value();
  s.Push(UpdateType::Update);
  EXPECT_THROW(
      {
        try {
          sequence->Push(UpdateType::Update);
        } catch (const engine::InvalidOperationException& e) {
          EXPECT_STREQ(e.what(), "TweenSequence already pushed.");
          throw;
        }
      },
      engine::InvalidOperationException);

  TweenHandle late = Tween::Create(5.0f);
  // A late append is logged, not thrown. The list of members is unchanged and the caller's handle
  // still owns the refused tween.
  static_cast<TweenSequence*>(sequence)->Append(late);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"TWEENING: Cannot Append Tween if TweenSequence already pushed."}));
  EXPECT_EQ(static_cast<TweenSequence*>(sequence)->Tweens().size(), 1u);
  EXPECT_TRUE(late.strongReferenceExist());

  // Members are pushed with their sequence and cannot take modules any more.
  EXPECT_TRUE(a.Value()->Pushed());
  // Cleared so that the next comparison sees only the message about the module.
  log.Clear();
  a.GetValue()->AddModule(&NewModule());
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"TWEENING: Cannot AddModule module if Tween already pushed."}));

  // A tween joins one owner only.
  TweenHandle pushed = Tween::Create(1.0f);
  pushed.Push(UpdateType::Update);
  // Ownership is checked from both sides: a pushed tween cannot become a member, and a member
  // cannot be pushed on its own. Both cases throw, unlike the logged refusals above.
  EXPECT_THROW(TweenSequence::Create(SequenceMode::Parallel).Append(pushed), engine::InvalidOperationException);
  TweenHandle member = Tween::Create(1.0f);
  TweenSequenceHandle owner = TweenSequence::Create(SequenceMode::Parallel, member);
  EXPECT_THROW(member.Push(UpdateType::Update), engine::InvalidOperationException);
}

TEST_F(SequenceTest, ARemovedSequenceReturnsItsMembersToThePool) {
  Steps(2);
  const std::size_t inactive = TweenPool::CountInactive();
  TweenHandle a = Tween::Create(0.1f), b = Tween::Create(0.1f);
  TweenSequenceHandle s = TweenSequence::Create(SequenceMode::Sequential, a, b);
  // Only the two members are taken from this pool; the sequence itself does not change the count.
  // After it has run out, both have to be back.
  EXPECT_EQ(TweenPool::CountInactive(), inactive - 2);
  s.Push(UpdateType::Segmented);
  Steps(20);
  EXPECT_FALSE(s.IsAlive());
  EXPECT_FALSE(b.IsAlive());
  EXPECT_EQ(TweenPool::CountInactive(), inactive);
}

TEST_F(SequenceTest, ADroppedUnpushedSequenceReleasesItsMembers) {
  const std::size_t inactive = TweenPool::CountInactive();
  TweenHandle a = Tween::Create(1.0f);
  {
    // The sequence is not pushed, so this handle is what keeps it alive. Leaving the block
    // releases the sequence and its member with it, even though the handle a is still in scope.
    TweenSequenceHandle s = TweenSequence::Create(SequenceMode::Parallel);
    s.Append(a);
  }
  EXPECT_FALSE(a.IsAlive());
  EXPECT_EQ(TweenPool::CountInactive(), inactive);
}

}  // namespace
}  // namespace tweening_test
