// The JSON form of a model's state: [{"guid": text, "data": value}, ...]. Numbers carry no
// type in JSON, so reading converts each value to the exact kind of the member it belongs to
// (an integer that does not fit, a fraction for an integer member, or any other mismatch is
// an error). The whole text is checked before any member changes; entries naming no member
// are skipped with a warning.
#include <fmt/format.h>

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "mvvm/data_model.h"

namespace corvane::MVVM::Runtime {
namespace {

using Json = nlohmann::json;

// Floats are written with their shortest decimal form, so 0.1f reads as 0.1, not as the
// double nearest to it.
Json FloatToJson(float f) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  // Parsing the short text as a double is what drops the widening noise: 0.1f widened directly
  // would be 0.10000000149011612, while the text "0.1" gives the double 0.1.
  std::from_chars(buf, end, d);
  return d;
}

// Vectors, quaternions and colours become plain arrays without names, so the component order here
// must stay the same as the one ReadScalar uses.
template <class T>
Json ScalarToJson(const T& v) {
  if constexpr (std::is_same_v<T, float>)
    return FloatToJson(v);
  else if constexpr (std::is_same_v<T, engine::Vector3>)
    return Json::array({FloatToJson(v.x), FloatToJson(v.y), FloatToJson(v.z)});
  else if constexpr (std::is_same_v<T, engine::Quaternion>)
    return Json::array({FloatToJson(v.x), FloatToJson(v.y), FloatToJson(v.z), FloatToJson(v.w)});
  else if constexpr (std::is_same_v<T, engine::Color>)
    return Json::array({FloatToJson(v.r), FloatToJson(v.g), FloatToJson(v.b), FloatToJson(v.a)});
  else
    return Json(v);
}

Json StateToJson(const StateValue& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          // std::string also has a value_type, so it is excluded by name; otherwise text would be
          // written as an array of characters.
          return nullptr;
        } else if constexpr (requires { typename V::value_type; } && !std::is_same_v<V, std::string>) {
          Json out = Json::array();
          for (const auto& e : v) out.push_back(ScalarToJson<typename V::value_type>(e));
          return out;
        } else {
          return ScalarToJson(v);
        }
      },
      value);
}

// Reads one scalar of kind T; false when j is not one.
template <class T>
bool ReadScalar(const Json& j, T& out) {
  // Tested before the integral branch because bool counts as an integral type too, and that branch
  // accepts only numbers.
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    // The parser stores non-negative integers as unsigned and negative ones as signed. Unsigned
    // comes first because is_number_integer is true for both. For a 32-bit int, 3000000000 exceeds
    // 2147483647 and is refused; 1.0 is a floating-point number and fails both tests.
    if (j.is_number_unsigned()) {
      auto u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
      out = static_cast<T>(u);
    } else if (j.is_number_integer()) {
      auto i = j.get<std::int64_t>();
      if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return false;
      out = static_cast<T>(i);
    } else {
      return false;
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    // Integers pass as well, so 3 reads as 3.0.
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // Refuses finite values beyond the float range, such as 1e39, before the narrowing cast.
    if constexpr (std::is_same_v<T, float>)
      if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<T>(d);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
  } else {
    // What remains is Vector3 with three numbers, or Quaternion and Color with four; any other
    // length is refused.
    constexpr std::size_t N = std::is_same_v<T, engine::Vector3> ? 3 : 4;
    if (!j.is_array() || j.size() != N) return false;
    float f[4] = {};
    for (std::size_t i = 0; i < N; ++i)
      if (!ReadScalar<float>(j[i], f[i])) return false;
    if constexpr (std::is_same_v<T, engine::Vector3>)
      out = {f[0], f[1], f[2]};
    else if constexpr (std::is_same_v<T, engine::Quaternion>)
      out = engine::Quaternion{f[0], f[1], f[2], f[3]};
    else
      out = engine::Color{f[0], f[1], f[2], f[3]};
  }
  return true;
}

// Writes out only on success. One bad element refuses the whole list, while an empty array gives
// an empty list.
template <class V>
bool ReadKind(const Json& j, StateValue& out) {
  if constexpr (std::is_same_v<V, std::monostate>) {
    return false;
  } else if constexpr (requires { typename V::value_type; } && !std::is_same_v<V, std::string>) {
    if (!j.is_array()) return false;
    V list;
    for (const Json& e : j) {
      typename V::value_type item{};
      if (!ReadScalar(e, item)) return false;
      list.push_back(item);
    }
    out = std::move(list);
    return true;
  } else {
    V v{};
    if (!ReadScalar(j, v)) return false;
    out = std::move(v);
    return true;
  }
}

// Turns the run-time kind into a compile-time type by stepping through the alternatives of
// StateValue. Kind 2 passes indexes 0 and 1 and reads as the third alternative; a kind outside the
// variant runs off the end and gives false.
template <std::size_t I = 0>
bool ReadAsKind(const Json& j, int kind, StateValue& out) {
  if constexpr (I == std::variant_size_v<StateValue>) {
    return false;
  } else {
    if (kind == static_cast<int>(I)) return ReadKind<std::variant_alternative_t<I, StateValue>>(j, out);
    return ReadAsKind<I + 1>(j, kind, out);
  }
}

}  // namespace

std::string DataModel::SerializeAsJSON(bool prettyPrint) {
  Json out = Json::array();
  for (const MemberSave& save : GetState()) out.push_back(Json{{"guid", save.guid}, {"data", StateToJson(save.data)}});
  return prettyPrint ? out.dump(2) : out.dump();
}

// Works in two stages: the loop turns entries into typed records without touching a member, then
// one SetState call applies them. Each failure throws from the loop or before it, so the model
// still has its old state.
void DataModel::DeserializedAsJSON(std::string_view json) {
  auto fail = [&](const std::string& what) {
    throw engine::ArgumentException(fmt::format("Data model {0}: cannot read its state JSON: {1}", Name(), what));
  };
  Json doc;
  try {
    doc = Json::parse(json);
  } catch (const Json::parse_error& e) {
    fail(fmt::format("syntax error at byte {0}", e.byte));
  }
  if (!doc.is_array()) fail("expected an array of {\"guid\", \"data\"} objects");
  std::vector<MemberSave> state;
  state.reserve(doc.size());
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const Json& entry = doc[i];
    // The order matters: contains is checked before the lookup because operator[] on a const
    // object requires the key to exist.
    if (!entry.is_object() || !entry.contains("guid") || !entry["guid"].is_string() || !entry.contains("data"))
      fail(fmt::format("entry {0} is not a {{\"guid\": text, \"data\": value}} object", i));
    std::string guid = entry["guid"].get<std::string>();
    DataModelMember* member = FindMemberByGUID(guid);
    if (!member) {
      engine::Log::Warning(
          fmt::format("Data model {0}: no member with guid {1}; its saved state is skipped", Name(), guid), this);
      continue;
    }
    // Members that save no state are passed over before their data is read, so whatever the entry
    // holds for them cannot cause an error.
    if (!member->SaveState()) continue;
    StateValue value;
    if (!ReadAsKind(entry["data"], member->StateKind(), value))
      fail(fmt::format("entry {0} (member {1}, guid {2}) holds {3}, which does not fit a {4}", i, member->Name(), guid,
                       entry["data"].dump(), member->TypeName()));
    state.emplace_back(std::move(guid), std::move(value));
  }
  // An empty array arrives here as an empty list, which is the same call SetDefaultState makes.
  SetState(state);
}

}  // namespace corvane::MVVM::Runtime
