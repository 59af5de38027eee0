// Engine objects and weak references to them. Every scene object, component and asset is an
// Object; code holds them through Ref<T>, which reads as empty once its target is destroyed
// ("missing": an empty reference or a destroyed object).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/exceptions.h"

namespace engine {

class Object;

// Shared between an object and every reference to it; cleared when the object is destroyed.
struct ObjectLife {
  Object* target = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  std::uint64_t InstanceId() const { return _instanceId; }
  bool IsDestroyed() const { return _life->target == nullptr; }
  const std::shared_ptr<ObjectLife>& Life() const { return _life; }

 protected:
  // Makes every reference read empty; memory is released by the owner later.
  void MarkDestroyed() { _life->target = nullptr; }

 private:
  std::string _name;
  std::shared_ptr<ObjectLife> _life;
  std::uint64_t _instanceId;
};

// True when o is null or destroyed.
inline bool IsMissing(const Object* o) { return o == nullptr || o->IsDestroyed(); }

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _life(target ? target->Life() : nullptr), _ptr(target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : _life(other.LifeBlock()), _ptr(other.Raw()) {}

  T* Get() const { return _life && _life->target ? _ptr : nullptr; }
  T* operator->() const {
    T* p = Get();
    if (!p) throw NullReferenceException("Object reference not set to an instance of an object.");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  // Assigned once but its target has been destroyed since.
  bool IsDangling() const { return _life && !_life->target; }
  void Reset() { _life.reset(); _ptr = nullptr; }

  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  // Internals used by converting copies.
  const std::shared_ptr<ObjectLife>& LifeBlock() const { return _life; }
  T* Raw() const { return _ptr; }

 private:
  std::shared_ptr<ObjectLife> _life;
  T* _ptr = nullptr;
};

// Casts a reference to a derived type; empty when the target is not one.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace engine
