// The JSON side of authored fields: FieldList::Add and the readers, copiers and inspector
// views of the built-in field types. Included by the .cpp files that register types (through
// engine/type_registration.h) or read JSON themselves; headers include engine/fields.h.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/fields.h"

namespace engine {

// The functions of a FieldInfo for a member of type V of T (declared in T or a base of it).
template <class T, class V>
struct FieldAccess {
  // Self must have been a T* before it became void*: static_cast from void* checks nothing and
  // adjusts nothing. The member is read back as V T::*, the exact type whose bytes Add stored.
  static void Load(const FieldInfo& f, void* self, const Json& j, LoadContext& ctx) {
    FieldTraits<V>::Load(static_cast<T*>(self)->*f.Member<V T::*>(), j, ctx);
  }
  static void Copy(const FieldInfo& f, void* dst, const void* src, CopyContext& ctx) {
    const auto member = f.Member<V T::*>();
    FieldTraits<V>::Copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, ctx);
  }
  static Json Show(const FieldInfo& f, const void* self) {
    return FieldTraits<V>::Show(static_cast<const T*>(self)->*f.Member<V T::*>());
  }
};

template <class T>
template <class C, class V>
FieldList<T>& FieldList<T>::Add(std::string name, V C::*member) {
  // C may be T itself or a base of it, so a type can list inherited members in its own
  // declaration.
  static_assert(std::is_base_of_v<C, T>, "field of another type");
  // The conversion from V C::* to V T::* takes in where C lies within T, so the stored bytes can
  // be applied directly to a T*.
  V T::*inT = member;
  // The member pointer travels as raw bytes through memcpy, so it must fit FieldInfo::member and
  // be trivially copyable. A pointer that does not fit stops the build here.
  static_assert(sizeof inT <= sizeof FieldInfo::member && std::is_trivially_copyable_v<decltype(inT)>);
  FieldInfo info;
  info.name = std::move(name);
  std::memcpy(info.member, &inT, sizeof inT);
  info.load = &FieldAccess<T, V>::Load;
  info.copy = &FieldAccess<T, V>::Copy;
  info.show = &FieldAccess<T, V>::Show;
  _fields.push_back(std::move(info));
  return *this;
}

// Covers integers and floating point numbers. bool counts as arithmetic in C++ but is left to its
// own reader, which accepts true and false and refuses 0 and 1.
template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
  static void Load(V& v, const Json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    // An integer literal is accepted for a float field, but not the reverse: 3 loads into a float
    // as 3.0, while 3.0 in the file fails for an int instead of being truncated.
    if constexpr (std::is_integral_v<V>) {
      if (!j.is_number_integer()) ctx.Fail("expected an integer");
    }
    v = j.get<V>();
  }
  static void Copy(V& dst, const V& src, CopyContext&) { dst = src; }
  static Json Show(const V& v) { return v; }
};

template <>
struct FieldTraits<bool> {
  static void Load(bool& v, const Json& j, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    v = j.get<bool>();
  }
  static void Copy(bool& dst, const bool& src, CopyContext&) { dst = src; }
  static Json Show(const bool& v) { return v; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Load(E& v, const Json& j, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.Fail("expected an enumeration value (integer)");
    v = static_cast<E>(j.get<std::underlying_type_t<E>>());
  }
  static void Copy(E& dst, const E& src, CopyContext&) { dst = src; }
  static Json Show(const E& v) { return static_cast<std::underlying_type_t<E>>(v); }
};

template <>
struct FieldTraits<std::string> {
  static void Load(std::string& v, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a string");
    v = j.get<std::string>();
  }
  static void Copy(std::string& dst, const std::string& src, CopyContext&) { dst = src; }
  static Json Show(const std::string& v) { return v; }
};

template <>
struct FieldTraits<Vector2> {
  static void Load(Vector2& v, const Json& j, LoadContext& ctx) {
    // The bounds ask for exactly two numbers, which the fixed indexes below rely on.
    auto f = LoadFloats(j, ctx, 2, 2);
    v = {f[0], f[1]};
  }
  static void Copy(Vector2& dst, const Vector2& src, CopyContext&) { dst = src; }
  static Json Show(const Vector2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldTraits<Vector3> {
  static void Load(Vector3& v, const Json& j, LoadContext& ctx) {
    auto f = LoadFloats(j, ctx, 3, 3);
    v = {f[0], f[1], f[2]};
  }
  static void Copy(Vector3& dst, const Vector3& src, CopyContext&) { dst = src; }
  static Json Show(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldTraits<Vector3Int> {
  static void Load(Vector3Int& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 3) ctx.Fail("expected [x, y, z] integers");
    for (auto& e : j)
      if (!e.is_number_integer()) ctx.Fail("expected [x, y, z] integers");
    // Components are read straight as int instead of through LoadFloats, because a float cannot
    // hold every int: 16777217 would come back as 16777216.
    v = {j[0].get<int>(), j[1].get<int>(), j[2].get<int>()};
  }
  static void Copy(Vector3Int& dst, const Vector3Int& src, CopyContext&) { dst = src; }
  static Json Show(const Vector3Int& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldTraits<Quaternion> {
  static void Load(Quaternion& v, const Json& j, LoadContext& ctx) {
    auto f = LoadFloats(j, ctx, 3, 4);
    // The number of elements picks the meaning: [0, 90, 0] is taken as angles, [0, 0, 0, 1] as the
    // four components in order. Show gives angles in either case, so a four-number value is
    // displayed as three.
    v = f.size() == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion{f[0], f[1], f[2], f[3]};
  }
  static void Copy(Quaternion& dst, const Quaternion& src, CopyContext&) { dst = src; }
  static Json Show(const Quaternion& v) {
    Vector3 e = v.EulerAngles();
    return Json::array({e.x, e.y, e.z});
  }
};
template <>
struct FieldTraits<Color> {
  static void Load(Color& v, const Json& j, LoadContext& ctx) {
    auto f = LoadFloats(j, ctx, 3, 4);
    // A colour without a fourth number is opaque: [1, 0, 0] becomes (1, 0, 0, 1).
    v = {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
  }
  static void Copy(Color& dst, const Color& src, CopyContext&) { dst = src; }
  static Json Show(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static void Load(Ref<T>& v, const Json& j, LoadContext& ctx) {
    // An explicit null empties the reference; Resolve is not asked.
    if (j.is_null()) {
      v.Reset();
      return;
    }
    Object* o = ctx.Resolve(j);
    T* t = dynamic_cast<T*>(o);
    // Only an object of the wrong type fails here. When Resolve returns null, the cast gives null
    // too and the reference ends up empty without an error.
    if (o && !t) ctx.Fail("the reference names " + o->Name() + ", which is of another type");
    v = Ref<T>(t);
  }
  static void Copy(Ref<T>& dst, const Ref<T>& src, CopyContext& ctx) {
    Object* o = src.Get();
    // Map returns its argument when the object is not in the table, so references to assets or to
    // objects outside the copied hierarchy keep their target. The table must therefore be filled
    // before fields are copied: a target entered later would still be referenced in the original
    // hierarchy.
    dst = Ref<T>(o ? dynamic_cast<T*>(ctx.Map(o)) : nullptr);
  }
  static Json Show(const Ref<T>& v) { return v ? Json(v.Get()->Name()) : Json(nullptr); }
};

template <class V>
struct FieldTraits<std::vector<V>> {
  static void Load(std::vector<V>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array");
    // Elements load into a separate vector that replaces v only after the last one succeeds, so a
    // failure part way leaves the old contents in place.
    std::vector<V> out(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      // Adds the zero-based index to the place that Fail can report, so an error in the third
      // element is found under "2". The scope's destructor removes it again, also when an
      // exception passes through.
      PathScope scope(ctx, std::to_string(i));
      FieldTraits<V>::Load(out[i], j[i], ctx);
    }
    v = std::move(out);
  }
  static void Copy(std::vector<V>& dst, const std::vector<V>& src, CopyContext& ctx) {
    dst.resize(src.size());
    // Copies element by element and not with vector assignment, because each element may hold
    // references that have to go through ctx.
    for (std::size_t i = 0; i < src.size(); ++i) FieldTraits<V>::Copy(dst[i], src[i], ctx);
  }
  static Json Show(const std::vector<V>& v) {
    Json out = Json::array();
    for (auto& e : v) out.push_back(FieldTraits<V>::Show(e));
    return out;
  }
};

// Plain structs with their own declaration, as JSON objects.
template <class S>
requires(DeclaresFields<S> && !std::is_base_of_v<Object, S>) struct FieldTraits<S> {
  // The field list of S is built on first use and then shared by loading, copying and showing.
  // Classes derived from Object do not match this specialisation; they are held through Ref.
  static const std::vector<FieldInfo>& Infos() {
    static const std::vector<FieldInfo> infos = [] {
      FieldList<S> f;
      S::DeclareFields(f);
      return f.Infos();
    }();
    return infos;
  }
  // &v is passed as an S*, the type FieldAccess<S, V> casts back to. Passing ctx on lets nested
  // structs report their place and resolve their references like the outer type.
  static void Load(S& v, const Json& j, LoadContext& ctx) { LoadFields(Infos(), &v, j, ctx); }
  static void Copy(S& dst, const S& src, CopyContext& ctx) { CopyFields(Infos(), &dst, &src, ctx); }
  static Json Show(const S& v) { return ShowFields(Infos(), &v); }
};

}  // namespace engine
