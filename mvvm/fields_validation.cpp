/*
 * Reports a mismatched member by its own class name and the wanted value type, then empties the
 * handle.
 */
#include "mvvm/fields_validation.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace corvane::MVVM::Runtime {

void FieldsValidation::Reject(DataModelMemberReference& reference, const DataModelMember& member,
                              const std::string& targetType) {
  engine::Log::Error(fmt::format(
      "DataModelFieldValidator: invalid type reference, actual type was {0}, and target type is {1}",
      member.TypeName(), targetType));
  // Cleared last, once the message has read the member.
  reference.SetReference(nullptr);
}

}  // namespace corvane::MVVM::Runtime
