// The enabled instances of a type: enabling order, leaving, and memberships across a reset.
#include "engine/enabled_instances.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
struct Lamp {
  engine::EnabledInstances<Lamp>::Membership membership;
};
using Lamps = engine::EnabledInstances<Lamp>;

TEST(EnabledInstancesTest, KeepsEnablingOrderAndSurvivesAResetOfTheList) {
  engine::Statics::ResetAll();
  Lamp a, b, c;
  a.membership.Join(&a);
  b.membership.Join(&b);
  a.membership.Join(&a);  // already listed
  {
    Lamp gone;
    gone.membership.Join(&gone);
    c.membership.Join(&c);
  }  // a destroyed member leaves
  b.membership.Leave();
  b.membership.Leave();
  EXPECT_EQ(Lamps::All(), (std::vector<Lamp*>{&a, &c}));
  c.membership.Leave();  // the index of a later member stays right after others leave
  EXPECT_EQ(Lamps::First(), &a);

  engine::Statics::ResetAll();
  EXPECT_TRUE(Lamps::All().empty());
  b.membership.Join(&b);
  a.membership.Join(&a);  // joined before the reset: joins again
  EXPECT_EQ(Lamps::All(), (std::vector<Lamp*>{&b, &a}));
  a.membership.Leave();
  b.membership.Leave();
}

}  // namespace
