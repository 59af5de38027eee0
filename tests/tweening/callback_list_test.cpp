#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/delegate.h"
#include "tweening/callback_list.h"

namespace {

using corvane::Tweening::Runtime::CallbackList;
using Callback = engine::Delegate<void()>;
using Strings = std::vector<std::string>;

// Raises nested inside raises each walk the entries present when they started, however the
// list changes at any depth; the changes all take effect for later raises.
TEST(CallbackListTest, NestedRaisesWalkTheirOwnSnapshots) {
  CallbackList<Callback> list;
  Strings calls;
  int depth = 0;
  auto raise = [&] {
    ++depth;
    list.Invoke([](const Callback& c) { c(); });
    --depth;
  };
  Callback b = [&calls] { calls.push_back("b"); };
  Callback c = [&calls] { calls.push_back("c"); };
  Callback d = [&calls] { calls.push_back("d"); };
  list.Add([&] {
    calls.push_back("a" + std::to_string(depth));
    if (depth == 1) {
      list.Remove(b);
      list.Add(c);
      raise();        // sees a, c
      list.Add(d);    // after the nested raise: joins later raises only
    } else if (depth == 2) {
      list.Remove(c);  // the nested walk still calls c
      raise();         // sees a only
    }
  });
  list.Add(b);
  raise();
  EXPECT_EQ(calls, (Strings{"a1", "a2", "a3", "c", "b"}));
  calls.clear();
  depth = 5;
  raise();
  EXPECT_EQ(calls, (Strings{"a6", "d"}));
}

}  // namespace
