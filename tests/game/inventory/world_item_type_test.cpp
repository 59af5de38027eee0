/*
 * Checks that asking an item type property for an item throws a null reference error when the
 * property holds no type, and also when its type's pool reference names no pool.
 */
#include <gtest/gtest.h>

#include "tests/game/inventory/inventory_fixture.h"

namespace inventory_test {
namespace {

class WorldItemTypeTest : public InventoryTest {};

TEST_F(WorldItemTypeTest, AnItemNeedsATypeWithAPool) {
  WorldItemTypeProperty untyped;
  untyped.SetName("Nothing");
  try {
    untyped.GetItem();
    FAIL();
  } catch (const engine::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "The item type property Nothing holds no item type.");
  }
  // A type whose pool reference names no pool.
  EXPECT_THROW(apple->GetItem(), engine::NullReferenceException);
}

}  // namespace
}  // namespace inventory_test
