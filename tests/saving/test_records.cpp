/*
 * Ties each test record class to the type name and library that stand for it in a save stream.
 */
#include "tests/saving/test_records.h"

namespace saving_tests {

SAVING_REGISTER_STRUCT(Cell, "Shopfloor.Tests.Cell", TEST_LIBRARY);
SAVING_REGISTER_CLASS(ShelfSave, "Shopfloor.Tests.ShelfSave", TEST_LIBRARY);
// The stored name has no V1 suffix, unlike the C++ name.
SAVING_REGISTER_CLASS(ContentSaveV1, "Shopfloor.Tests.ContentSave", TEST_LIBRARY);

}  // namespace saving_tests

namespace saving_tests {
SAVING_REGISTER_CLASS(ContentSaveV2, "Shopfloor.Tests.ContentSaveV2", TEST_LIBRARY);
}  // namespace saving_tests

namespace saving_tests {
SAVING_REGISTER_CLASS(Node, "Shopfloor.Tests.Node", TEST_LIBRARY);
}  // namespace saving_tests
