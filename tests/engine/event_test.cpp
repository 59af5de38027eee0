/*
 * Exercises subscription, removal and raising of events, mostly by comparing a log that the
 * handlers append to. Handlers are removed in three ways: by an equal delegate or object and
 * member pair, through the Subscription handle, or all at once by target object. The handle tests
 * also move or destroy the event, because a handle must stay usable whatever happens to the event
 * it came from.
 */
#include "engine/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnRaised(int v) { log->push_back(name + std::to_string(v)); }
};

TEST(EventTest, SubscribersRunInOrderAndMemberPairsUnsubscribeByName) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  engine::Event<int> e;
  e.Add<&Listener::OnRaised>(&a);
  e.Add<&Listener::OnRaised>(&b);
  e.Add<&Listener::OnRaised>(&a);
  e.Invoke(1);
  EXPECT_TRUE(e.Remove<&Listener::OnRaised>(&a));  // the last matching one
  e.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1", "a2", "b2"}));
  // The comma operator discards the first result: that call removes b's only entry, so the second
  // has nothing left to remove.
  EXPECT_FALSE((e.Remove<&Listener::OnRaised>(&b), e.Remove<&Listener::OnRaised>(&b)));
}

TEST(EventTest, ChangesDuringARaiseDoNotChangeTheWalk) {
  std::vector<std::string> log;
  engine::Event<> e;
  // Named handlers rather than inline lambdas, because Remove finds an entry by equality and needs
  // a copy of the same delegate.
  engine::Event<>::Handler second = [&] { log.push_back("second"); };
  engine::Event<>::Handler added = [&] { log.push_back("added"); };
  e.Add([&] {
    log.push_back("first");
    // The running raise still calls second and skips added; both changes show only from the next
    // Invoke.
    e.Remove(second);
    e.Add(added);
  });
  e.Add(second);
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  log.clear();
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, LambdaCopiesCompareEqualButTwoLambdasDoNot) {
  int n = 0;
  engine::Delegate<void()> d = [&n] { ++n; };
  engine::Delegate<void()> copy = d;
  // Same text and capture as d, but each lambda expression has its own type, so the two never
  // match.
  engine::Delegate<void()> other = [&n] { ++n; };
  EXPECT_TRUE(d == copy);
  EXPECT_FALSE(d == other);
}

TEST(EventTest, AScopedSubscriptionEndsWithItsOwnerAndRemovesOnlyItself) {
  std::vector<std::string> log;
  Listener a{&log, "a"};
  engine::Event<int> e;
  e.Add<&Listener::OnRaised>(&a);
  {
    engine::Subscription scoped = e.Subscribe<&Listener::OnRaised>(&a);
    engine::Subscription moved = std::move(scoped);
    // The move emptied this handle, so it has nothing to release and its destructor must not end
    // the subscription that moved now owns.
    EXPECT_FALSE(scoped.Release());
    e.Add<&Listener::OnRaised>(&a);
    e.Invoke(1);
  }
  e.Invoke(2);  // the scoped one went, not the plain one added after it
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a1", "a1", "a2", "a2"}));

  engine::Subscription released = e.Subscribe([&] (int v) { log.push_back("s" + std::to_string(v)); });
  EXPECT_TRUE(released.Release());
  EXPECT_FALSE(released.Release());
  e.Invoke(3);
  EXPECT_EQ(log.back(), "a3");
}

TEST(EventTest, ASubscriptionOutlivingItsEventOrAMoveOfItIsSafe) {
  int calls = 0;
  engine::Subscription kept;
  auto events = std::make_unique<engine::Event<>>();
  kept = events->Subscribe([&] { ++calls; });
  engine::Event<> moved = std::move(*events);
  // Destroys only the moved-from event; the handler now lives in moved, so it still counts one
  // call.
  events.reset();
  moved.Invoke();
  EXPECT_TRUE(kept.Release());  // follows the event to where it was moved
  moved.Invoke();
  EXPECT_EQ(calls, 1);

  engine::Subscription orphan;
  {
    engine::Event<> gone;
    orphan = gone.Subscribe([&] { ++calls; });
  }
  EXPECT_FALSE(orphan.Release());
}

TEST(EventTest, RemoveTargetDropsEverySubscriptionOfOneObject) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  engine::Event<int> e;
  e.Add<&Listener::OnRaised>(&a);
  e.Add<&Listener::OnRaised>(&b);
  engine::Subscription scoped = e.Subscribe<&Listener::OnRaised>(&a);
  // The count covers the plain and the scoped entry of a, which leaves the scoped handle with
  // nothing to release.
  EXPECT_EQ(e.RemoveTarget(&a), 2u);
  e.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b1"}));
  EXPECT_FALSE(scoped.Release());
}

}  // namespace
