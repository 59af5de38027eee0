/*
 * Pushes the target component into the bound property, on enabling or when called directly.
 */
#include "mvvm/component_reference_link.h"

#include "engine/type_registration.h"

namespace corvane::Core::Runtime {

ENGINE_REGISTER_TYPE(ComponentReferenceLink, "ComponentReferenceLink");

void ComponentReferenceLink::SetReference() { _source.SetValue(_target); }

}  // namespace corvane::Core::Runtime
