// The values of a saved object graph. A Value is what an object-typed member holds: nothing,
// a primitive, a string, or a shared reference to a boxed object of a registered class
// (a record, a list, an array, an engine value type). Casts are exact, as unboxing is: a
// stored Int32 is not read as a Single. Code that casts values includes
// saving/binder/codec.h, which registers collection types on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/exceptions.h"

namespace corvane::Saving::Runtime {

struct ClassInfo;

// An array of T stored as a single-dimension array (T[]); a std::vector<T> is stored as the
// standard generic list.
template <class T>
class Array : public std::vector<T> {
 public:
  using std::vector<T>::vector;
  Array() = default;
  explicit Array(std::vector<T> v) : std::vector<T>(std::move(v)) {}
};

// A boxed object of a registered class.
class Object {
 public:
  virtual ~Object() = default;
  virtual const ClassInfo& Class() const = 0;
  virtual std::type_index Type() const = 0;
  virtual void* Data() = 0;
  const void* Data() const { return const_cast<Object*>(this)->Data(); }
};

template <class T>
const ClassInfo& ClassOf();

template <class T>
class Boxed final : public Object {
 public:
  Boxed() = default;
  explicit Boxed(T v) : value(std::move(v)) {}
  const ClassInfo& Class() const override { return ClassOf<T>(); }
  std::type_index Type() const override { return typeid(T); }
  void* Data() override { return &value; }
  T value{};
};

template <class T>
inline constexpr bool IS_VALUE_PRIMITIVE =
    std::is_same_v<T, bool> || std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int8_t> ||
    std::is_same_v<T, char16_t> || std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::uint16_t> ||
    std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, std::uint64_t> || std::is_same_v<T, float> || std::is_same_v<T, double>;

class Value {
 public:
  using Variant = std::variant<std::monostate, bool, std::uint8_t, std::int8_t, char16_t, std::int16_t, std::uint16_t,
                               std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double, std::string,
                               std::shared_ptr<Object>>;

  Value() = default;
  Value(std::nullptr_t) {}
  explicit Value(std::shared_ptr<Object> object) : _v(std::move(object)) {
    if (!std::get<std::shared_ptr<Object>>(_v)) _v = std::monostate{};
  }

  // Boxes a primitive, a string or a value of a registered class.
  template <class T>
  static Value Of(T v) {
    using D = std::decay_t<T>;
    Value out;
    if constexpr (std::is_same_v<D, Value>) {
      out = std::move(v);
    } else if constexpr (IS_VALUE_PRIMITIVE<D> || std::is_same_v<D, std::string>) {
      out._v = std::move(v);
    } else if constexpr (std::is_convertible_v<D, std::string>) {
      out._v = std::string(v);
    } else {
      out._v = std::shared_ptr<Object>(std::make_shared<Boxed<D>>(std::move(v)));
    }
    return out;
  }

  bool IsNull() const { return std::holds_alternative<std::monostate>(_v); }
  bool IsObject() const { return std::holds_alternative<std::shared_ptr<Object>>(_v); }
  const Variant& Raw() const { return _v; }
  Variant& Raw() { return _v; }
  const std::shared_ptr<Object>& ObjectPtr() const;

  template <class T>
  bool Is() const {
    return TryGet<T>() != nullptr;
  }
  template <class T>
  const T* TryGet() const {
    return const_cast<Value*>(this)->TryGet<T>();
  }
  template <class T>
  T* TryGet() {
    if constexpr (IS_VALUE_PRIMITIVE<T> || std::is_same_v<T, std::string>) {
      return std::get_if<T>(&_v);
    } else {
      auto* o = std::get_if<std::shared_ptr<Object>>(&_v);
      if (!o || (*o)->Type() != typeid(T)) return nullptr;
      return static_cast<T*>((*o)->Data());
    }
  }
  // The value as a T (a copy); an invalid-cast error when it holds another type. Nothing
  // reads as T's empty value for reference-like types (strings, lists, arrays, records) and
  // fails for primitives and value types.
  template <class T>
  T As() const;
  // The held T itself; an invalid-cast error for anything else, nothing included.
  template <class T>
  T& Expect() {
    if (T* p = TryGet<T>()) return *p;
    FailCast(TypeNameOf(ClassOf<T>()));
  }

  // The stored type name ("System.Int32", the class name of an object; "null").
  std::string TypeName() const;
  // Identity for objects, equality for primitives and strings.
  bool operator==(const Value& o) const;

 private:
  [[noreturn]] void FailCast(const std::string& target) const;
  Variant _v;
};

const std::string& TypeNameOf(const ClassInfo& info);
bool IsValueType(const ClassInfo& info);

template <class T>
T Value::As() const {
  if (const T* p = TryGet<T>()) return *p;
  const ClassInfo& target = ClassOf<T>();
  if (IsNull()) {
    if (IsValueType(target)) throw engine::NullReferenceException("Object reference not set to an instance of an object.");
    return T{};
  }
  FailCast(TypeNameOf(target));
}

}  // namespace corvane::Saving::Runtime
