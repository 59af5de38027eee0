#include "saving/format/object_ids.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {
namespace Nrbf = corvane::Saving::Runtime::Nrbf;

// Ids of every range: the dense ones a writer gives, in-place (negative) ones, and ids a
// foreign or hostile stream may name far outside the dense range.
TEST(ObjectIdsTest, EveryIdIsFoundAndNoneIsAddedTwice) {
  const std::vector<std::int32_t> ids{1, 2, -3, 4, 100000, -100000, std::numeric_limits<std::int32_t>::max(),
                                      std::numeric_limits<std::int32_t>::min(), 4097, 9};
  Nrbf::ObjectIds index;
  for (std::uint32_t i = 0; i < ids.size(); ++i) EXPECT_TRUE(index.Add(ids[i], i)) << ids[i];
  for (std::uint32_t i = 0; i < ids.size(); ++i) {
    const std::uint32_t* found = index.Find(ids[i]);
    ASSERT_NE(found, nullptr) << ids[i];
    EXPECT_EQ(*found, i);
    EXPECT_FALSE(index.Add(ids[i], 99)) << ids[i];
    EXPECT_EQ(*index.Find(ids[i]), i);
  }
  for (std::int32_t missing : {0, 3, -1, 5, 100001, -4097}) EXPECT_EQ(index.Find(missing), nullptr) << missing;
}

// An id first kept aside (beyond the dense range) is still refused once the dense range has
// grown over it.
TEST(ObjectIdsTest, AnIdKeptAsideIsRefusedAfterTheDenseRangeGrowsOverIt) {
  Nrbf::ObjectIds index;
  ASSERT_TRUE(index.Add(6000, 0));
  for (std::int32_t id = 1; id <= 2000; ++id) ASSERT_TRUE(index.Add(id, static_cast<std::uint32_t>(id)));
  EXPECT_FALSE(index.Add(6000, 1));
  EXPECT_EQ(*index.Find(6000), 0u);
  EXPECT_TRUE(index.Add(6001, 2));
  EXPECT_EQ(*index.Find(6001), 2u);
  EXPECT_EQ(index.Count(), 2002u);
}

}  // namespace
