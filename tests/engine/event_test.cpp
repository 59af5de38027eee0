#include "engine/event.h"

#include <gtest/gtest.h>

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
  EXPECT_FALSE((e.Remove<&Listener::OnRaised>(&b), e.Remove<&Listener::OnRaised>(&b)));
}

TEST(EventTest, ChangesDuringARaiseDoNotChangeTheWalk) {
  std::vector<std::string> log;
  engine::Event<> e;
  engine::Event<>::Handler second = [&] { log.push_back("second"); };
  engine::Event<>::Handler added = [&] { log.push_back("added"); };
  e.Add([&] {
    log.push_back("first");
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
  engine::Delegate<void()> other = [&n] { ++n; };
  EXPECT_TRUE(d == copy);
  EXPECT_FALSE(d == other);
}

}  // namespace
