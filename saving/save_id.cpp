/*
 * Fills one of the two strings; a default-built id reads as empty until its type or chosen id
 * changes.
 */
#include "saving/save_id.h"

#include "core/common/guid_field.h"

namespace corvane::Saving::Runtime {

SaveID::SaveID() : _GUID(NewGUID()) {}
SaveID::SaveID(std::string value) : _saveID(std::move(value)) {}

std::string SaveID::NewGUID() { return Common::Runtime::GUIDField::NewGUID(); }

}  // namespace corvane::Saving::Runtime
