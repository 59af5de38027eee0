/*
 * Converts between boxed values and state variants by exact type, without numeric conversions.
 */
#include "mvvm/boxed.h"

namespace corvane::MVVM::Runtime {
namespace {

// Tries the variant's alternatives in turn, starting at 1 to pass over monostate at 0. Building by
// index keeps the matched alternative, and running past the last one gives none.
template <std::size_t I = 1>
std::optional<StateValue> FromAny(const Boxed& box) {
  if constexpr (I == std::variant_size_v<StateValue>) {
    return std::nullopt;
  } else {
    using Kind = std::variant_alternative_t<I, StateValue>;
    if (const Kind* v = std::any_cast<Kind>(&box)) return StateValue(std::in_place_index<I>, *v);
    return FromAny<I + 1>(box);
  }
}

}  // namespace

std::optional<StateValue> ToStateValue(const Boxed& box) {
  if (!box.has_value()) return std::nullopt;
  return FromAny(box);
}

Boxed ToBoxed(const StateValue& value) {
  return std::visit(
      [](const auto& v) -> Boxed {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
          return {};
        else
          return v;
      },
      value);
}

}  // namespace corvane::MVVM::Runtime
