/*
 * Maps member types to display names in a table built on first use, so registration can run during
 * static initialisation.
 */
#include "mvvm/custom_member_display_name.h"

#include <unordered_map>

namespace corvane::MVVM::Runtime {
namespace {
std::unordered_map<std::type_index, std::string>& Names() {
  static std::unordered_map<std::type_index, std::string> names;
  return names;
}
}  // namespace

void CustomMemberDisplayName::Add(std::type_index type, std::string displayName) { Names()[type] = std::move(displayName); }

// On false, displayName keeps what the caller put there.
bool CustomMemberDisplayName::TryGet(std::type_index memberType, std::string& displayName) {
  auto it = Names().find(memberType);
  if (it == Names().end()) return false;
  displayName = it->second;
  return true;
}

}  // namespace corvane::MVVM::Runtime
