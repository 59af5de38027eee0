// A callable that compares equal to itself by identity: a member function with its object,
// a free function, or a functor. Copies of one delegate compare equal; two delegates made
// from the same member function and object compare equal, so the pair can be named again to
// unsubscribe it. Small trivially-copyable functors are stored inline (no allocation).
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
  static constexpr std::size_t INLINE_SIZE = 3 * sizeof(void*);

 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  Delegate(R (*fn)(A...)) {
    if (!fn) return;
    _kind = Kind::Function;
    _fn = fn;
    _thunk = [](const Delegate& d, A... a) -> R { return d._fn(std::forward<A>(a)...); };
  }

  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                              std::is_invocable_r_v<R, std::decay_t<F>&, A...> &&
                                              !std::is_convertible_v<F, R (*)(A...)>>>
  Delegate(F&& f) {
    using Fn = std::decay_t<F>;
    _id = NextId();
    if constexpr (sizeof(Fn) <= INLINE_SIZE && alignof(Fn) <= alignof(void*) &&
                  std::is_trivially_copyable_v<Fn> && std::is_trivially_destructible_v<Fn>) {
      _kind = Kind::Inline;
      ::new (static_cast<void*>(_buf)) Fn(std::forward<F>(f));
      _thunk = [](const Delegate& d, A... a) -> R {
        return (*std::launder(reinterpret_cast<Fn*>(const_cast<unsigned char*>(d._buf))))(std::forward<A>(a)...);
      };
    } else {
      _kind = Kind::Heap;
      _heap = std::make_shared<Fn>(std::forward<F>(f));
      _thunk = [](const Delegate& d, A... a) -> R { return (*static_cast<Fn*>(d._heap.get()))(std::forward<A>(a)...); };
    }
  }

  // A member function bound to its object: Delegate<void()>::Bind<&Shelf::OnChanged>(shelf).
  template <auto Method, class T>
  static Delegate Bind(T* instance) {
    Delegate d;
    d._kind = Kind::Member;
    d._instance = const_cast<void*>(static_cast<const void*>(instance));
    d._thunk = [](const Delegate& self, A... a) -> R {
      return (static_cast<T*>(self._instance)->*Method)(std::forward<A>(a)...);
    };
    return d;
  }

  R operator()(A... a) const { return _thunk(*this, std::forward<A>(a)...); }
  explicit operator bool() const { return _kind != Kind::Empty; }

  bool operator==(const Delegate& o) const {
    if (_kind != o._kind) return false;
    switch (_kind) {
      case Kind::Empty: return true;
      case Kind::Function: return _fn == o._fn;
      case Kind::Member: return _instance == o._instance && _thunk == o._thunk;
      case Kind::Inline:
      case Kind::Heap: return _id == o._id;
    }
    return false;
  }
  bool operator==(std::nullptr_t) const { return _kind == Kind::Empty; }

  // The object of a member delegate, else null.
  const void* Target() const { return _kind == Kind::Member ? _instance : nullptr; }

 private:
  enum class Kind : std::uint8_t { Empty, Function, Member, Inline, Heap };
  using Thunk = R (*)(const Delegate&, A...);

  static std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
  }

  Kind _kind = Kind::Empty;
  Thunk _thunk = nullptr;
  union {
    R (*_fn)(A...);
    void* _instance = nullptr;
  };
  std::uint64_t _id = 0;
  alignas(void*) unsigned char _buf[INLINE_SIZE] = {};
  std::shared_ptr<void> _heap;
};

using Action = Delegate<void()>;
template <class... A>
using ActionOf = Delegate<void(A...)>;

}  // namespace engine
