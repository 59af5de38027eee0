// The saved state of data model members: one MemberSave per saveable member, the member's
// GUID text and its value. A plain record, so the save system can store it without knowing
// member classes: the value is one of the saveable kinds of StateValue.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/math.h"

namespace corvane::MVVM::Runtime {

// The value kinds a member state can hold. monostate is the value of an empty record.
using StateValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                                engine::Vector3, engine::Quaternion, engine::Color, std::vector<bool>,
                                std::vector<std::int32_t>, std::vector<std::int64_t>, std::vector<float>,
                                std::vector<double>, std::vector<std::string>, std::vector<engine::Vector3>,
                                std::vector<engine::Quaternion>, std::vector<engine::Color>>;

// True when T is one of the value kinds of StateValue (monostate excepted).
template <class T, class V>
struct IsStateValueKind;
template <class T, class... A>
struct IsStateValueKind<T, std::variant<A...>>
    : std::bool_constant<!std::is_same_v<T, std::monostate> && (std::is_same_v<T, A> || ...)> {};
template <class T>
inline constexpr bool IS_STATE_VALUE_KIND = IsStateValueKind<T, StateValue>::value;

struct MemberSave {
  MemberSave() = default;
  MemberSave(std::string guid_, StateValue data_) : guid(std::move(guid_)), data(std::move(data_)) {}

  std::string guid;
  StateValue data;

  bool operator==(const MemberSave&) const = default;
};

}  // namespace corvane::MVVM::Runtime
