// Boxed member values: ObjectValue and State of a member are a std::any holding a value of
// the member's type (empty for none). Saved state uses StateValue; these convert between
// the two for the saveable kinds.
#pragma once

#include <any>
#include <optional>
#include <string>

#include "engine/exceptions.h"
#include "mvvm/member_save.h"

namespace corvane::MVVM::Runtime {

using Boxed = std::any;

// The StateValue of a boxed saveable value; none for an empty box or another kind.
std::optional<StateValue> ToStateValue(const Boxed& box);
// The box of a state value; empty for monostate.
Boxed ToBoxed(const StateValue& value);

// The value in a box of type T; the standard invalid-cast error otherwise.
template <class T>
const T& Unbox(const Boxed& box) {
  const T* v = std::any_cast<T>(&box);
  if (!v) throw engine::InvalidCastException("Specified cast is not valid.");
  return *v;
}

}  // namespace corvane::MVVM::Runtime
