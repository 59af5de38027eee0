// The surrogates of the engine's value types: a float vector, a rotation and a colour as
// Single members, an integer vector as Int32 members. They belong to the engine's library.
#pragma once

#include "engine/math.h"
#include "saving/binder/surrogate.h"

namespace corvane::Saving::Runtime {

inline constexpr const char* ENGINE_LIBRARY = "engine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

class Vector3Surrogate final : public Surrogate<engine::Vector3> {
 public:
  bool SetFromSingles(void* obj, std::span<const std::string> names, std::span<const Nrbf::Slot> slots) const override;

 protected:
  void Get(const engine::Vector3& v, SerializationInfo& info) const override;
  engine::Vector3 Set(const SerializationInfo& info) const override;
};

class Vector3IntSurrogate final : public Surrogate<engine::Vector3Int> {
 protected:
  void Get(const engine::Vector3Int& v, SerializationInfo& info) const override;
  engine::Vector3Int Set(const SerializationInfo& info) const override;
};

class QuaternionSurrogate final : public Surrogate<engine::Quaternion> {
 protected:
  void Get(const engine::Quaternion& q, SerializationInfo& info) const override;
  engine::Quaternion Set(const SerializationInfo& info) const override;
};

// Colours (data model state can hold them) as Single members "r", "g", "b", "a".
class ColorSurrogate final : public Surrogate<engine::Color> {
 protected:
  void Get(const engine::Color& c, SerializationInfo& info) const override;
  engine::Color Set(const SerializationInfo& info) const override;
};

}  // namespace corvane::Saving::Runtime
