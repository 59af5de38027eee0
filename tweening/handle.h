// A reference to a pooled target (HandleTarget) that owns it until released and only refers
// to it afterwards. A handle made for an empty target owns nothing and never reaches one.
// Copies of an owning handle own too (the target lives while any of them does, until it is
// adopted); copies of a released handle only refer.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/exceptions.h"

namespace corvane::Tweening::Runtime {

template <class T>
class Handle {
 public:
  Handle() = default;
  explicit Handle(T* target) : _target(target), _generation(target ? target->Generation() : 0) {
    if (target) {
      _strong = true;
      target->AddHandleOwner();
    }
  }
  Handle(const Handle& other) : _target(other._target), _generation(other._generation) {
    if (other._strong && other.Exists()) {
      _strong = true;
      _target->AddHandleOwner();
    }
  }
  Handle(Handle&& other) noexcept
      : _target(std::exchange(other._target, nullptr)),
        _generation(std::exchange(other._generation, 0)),
        _strong(std::exchange(other._strong, false)) {}
  Handle& operator=(Handle other) noexcept {
    Swap(other);
    return *this;
  }
  ~Handle() { DropStrong(); }

  // Whether this handle still holds its owning reference.
  bool strongReferenceExist() const { return _strong; }

  // The target while it exists (owned by this handle, or by someone else), else null.
  T* GetValue() const { return Exists() ? _target : nullptr; }
  bool TryGetValue(T*& value) const {
    value = GetValue();
    return value != nullptr;
  }

  // Releases the owning reference; an error when there is none.
  void DisposeStrongReference() {
    if (!_strong) throw engine::InvalidOperationException("Strong reference is already dispossed");
    DropStrong();
  }

 protected:
  void Swap(Handle& other) noexcept {
    std::swap(_target, other._target);
    std::swap(_generation, other._generation);
    std::swap(_strong, other._strong);
  }

 private:
  bool Exists() const { return _target && _target->Generation() == _generation; }
  void DropStrong() {
    if (!_strong) return;
    _strong = false;
    if (Exists()) _target->RemoveHandleOwner();
  }

  T* _target = nullptr;
  std::uint32_t _generation = 0;
  bool _strong = false;
};

}  // namespace corvane::Tweening::Runtime
