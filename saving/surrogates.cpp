/*
 * Converts the engine's vectors, rotation and colour to and from named members of a
 * SerializationInfo. Each Get writes one member per component and the matching Set reads it back
 * by name and type, so both sides must agree with each other and with files already written. A
 * static initializer registers one shared instance of each surrogate under its stored class name.
 */
#include "saving/surrogates.h"

namespace corvane::Saving::Runtime {

void Vector3Surrogate::Get(const engine::Vector3& v, SerializationInfo& info) const {
  info.AddValue("x", Value::Of(v.x));
  info.AddValue("y", Value::Of(v.y));
  info.AddValue("z", Value::Of(v.z));
}
engine::Vector3 Vector3Surrogate::Set(const SerializationInfo& info) const {
  return {info.GetValue<float>("x"), info.GetValue<float>("y"), info.GetValue<float>("z")};
}
// Fills the vector straight from the stored slots, without a SerializationInfo. It accepts just
// the members x, y, z in that order, each a Single; for another layout, such as y, x, z, it
// returns false. The floats are gathered in v first, so a refusal at the last slot still leaves
// obj untouched. obj must point to an engine::Vector3.
bool Vector3Surrogate::SetFromSingles(void* obj, std::span<const std::string> names,
                                      std::span<const Nrbf::Slot> slots) const {
  static constexpr std::string_view NAMES[] = {"x", "y", "z"};
  float v[3];
  if (names.size() != 3 || slots.size() != 3) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (names[i] != NAMES[i] || slots[i].kind != Nrbf::Slot::Kind::Primitive ||
        slots[i].value.type != Nrbf::PrimitiveType::Single)
      return false;
    v[i] = slots[i].value.AsSingle();
  }
  *static_cast<engine::Vector3*>(obj) = {v[0], v[1], v[2]};
  return true;
}

void Vector3IntSurrogate::Get(const engine::Vector3Int& v, SerializationInfo& info) const {
  info.AddValue("x", Value::Of(v.x));
  info.AddValue("y", Value::Of(v.y));
  info.AddValue("z", Value::Of(v.z));
}
engine::Vector3Int Vector3IntSurrogate::Set(const SerializationInfo& info) const {
  return {info.GetValue<std::int32_t>("x"), info.GetValue<std::int32_t>("y"), info.GetValue<std::int32_t>("z")};
}

void QuaternionSurrogate::Get(const engine::Quaternion& q, SerializationInfo& info) const {
  info.AddValue("x", Value::Of(q.x));
  info.AddValue("y", Value::Of(q.y));
  info.AddValue("z", Value::Of(q.z));
  info.AddValue("w", Value::Of(q.w));
}
engine::Quaternion QuaternionSurrogate::Set(const SerializationInfo& info) const {
  return {info.GetValue<float>("x"), info.GetValue<float>("y"), info.GetValue<float>("z"), info.GetValue<float>("w")};
}

void ColorSurrogate::Get(const engine::Color& c, SerializationInfo& info) const {
  info.AddValue("r", Value::Of(c.r));
  info.AddValue("g", Value::Of(c.g));
  info.AddValue("b", Value::Of(c.b));
  info.AddValue("a", Value::Of(c.a));
}
engine::Color ColorSurrogate::Set(const SerializationInfo& info) const {
  return {info.GetValue<float>("r"), info.GetValue<float>("g"), info.GetValue<float>("b"), info.GetValue<float>("a")};
}

namespace {
const ColorSurrogate COLOR;
const Vector3Surrogate VECTOR3;
const Vector3IntSurrogate VECTOR3_INT;
const QuaternionSurrogate QUATERNION;
// The variable exists so that its initializer runs the registrations at program start. It stands
// below the four surrogates because objects of one source file are initialized in order of
// definition.
const bool g_registered = [] {
  RegisterSurrogate<engine::Vector3>("engine.Vector3", ENGINE_LIBRARY, VECTOR3);
  RegisterSurrogate<engine::Vector3Int>("engine.Vector3Int", ENGINE_LIBRARY, VECTOR3_INT);
  RegisterSurrogate<engine::Quaternion>("engine.Quaternion", ENGINE_LIBRARY, QUATERNION);
  RegisterSurrogate<engine::Color>("engine.Color", ENGINE_LIBRARY, COLOR);
  return true;
}();
}  // namespace

}  // namespace corvane::Saving::Runtime
