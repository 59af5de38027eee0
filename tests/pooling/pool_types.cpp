/*
 * Registers the pooled test components under the type names that content uses.
 */
#include "engine/type_registration.h"
#include "tests/pooling/pool_testing.h"

ENGINE_REGISTER_TYPE(pool_testing::PooledThing, "PooledThing");
ENGINE_REGISTER_TYPE(pool_testing::DerivedThing, "DerivedThing");
ENGINE_REGISTER_TYPE(pool_testing::Unrelated, "Unrelated");
