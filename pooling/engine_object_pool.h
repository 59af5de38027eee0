// Object pools: deactivated copies of a template handed out again instead of creating and
// destroying scene objects during play. Pools are made by code around a component or a
// template (ComponentPool, ComponentRecordPool), or declared as pool assets initialised before
// the first scene (pool_object.h, pooling_project_settings.h) and reached through
// PoolObjectReference<T> fields.
//
// This file: the pool of engine objects (scene objects or components) copied from a source.
// Life of an element (the element callbacks run only with abstractionSupport, for elements
// that implement IPoolElement):
//   create  (Get finds no inactive element): CreateObject(); the element's pool is set; OnCreateInPool.
//   get     the most recently released inactive element, or a new one; OnGetInPool, then OnGetObject.
//   release with collectionCheck, an element already inactive here is an error; the pool is set;
//           OnReleaseInPool, then OnReleaseObject; kept when fewer than maxSize are inactive,
//           otherwise destroyed.
//   destroy (on overflow or Clear): OnDestroyInPool, then DestroyObject.
//
// Decisions: the inactive store is a stack with room for defaultCapacity at first, holding weak
// references; inactive elements destroyed from outside (their scene unloaded) are dropped when
// met. Clear destroys the inactive elements and CountAll then counts the handed-out ones, so
// CountActive stays right; an element destroyed on overflow leaves CountAll too. A pool does
// not own its elements' objects (their scene does): destroying a pool leaves them where they
// are, and elements then read their pool as none. Getting and releasing a warm element
// allocates nothing.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/exceptions.h"
#include "engine/object.h"
#include "pooling/engine_copy.h"
#include "pooling/pool_config.h"
#include "pooling/pool_element.h"

namespace corvane::Pooling::Runtime {

template <class T>
class EngineObjectPool;

// Releases its element to its pool when it goes out of scope (or at Dispose).
template <class T>
class PoolScope {
 public:
  PoolScope(EngineObjectPool<T>* pool, T* element) : _pool(pool), _element(element) {}
  PoolScope(PoolScope&& o) noexcept : _pool(o._pool), _element(o._element) { o._element = nullptr; }
  PoolScope& operator=(PoolScope&&) = delete;
  ~PoolScope() { Dispose(); }
  void Dispose() {
    if (!_element) return;
    T* element = _element;
    _element = nullptr;
    _pool->Release(element);
  }

 private:
  EngineObjectPool<T>* _pool;
  T* _element;
};

template <class T>
class EngineObjectPool : public IPool {
 public:
  explicit EngineObjectPool(T* source, const PoolConfig& config = PoolConfig::Default())
      : objectSource(source), _config(config), _abstractionSupport(config.abstractionSupport) {
    if (config.maxSize <= 0) throw engine::ArgumentException("Max size of a pool must be greater than 0.");
    _inactive.reserve(static_cast<std::size_t>(std::max(config.defaultCapacity, 0)));
  }
  ~EngineObjectPool() override = default;

  T* ObjectSource() const { return objectSource.Get(); }
  const PoolConfig& Config() const { return _config; }

  void Release(IPoolElement* obj) override {
    T* element = dynamic_cast<T*>(obj);
    if (!element) throw engine::InvalidCastException("The element does not belong to a pool of this type.");
    Release(element);
  }

  virtual void Release(T* element) {
    if (engine::IsMissing(element)) throw engine::ArgumentException("Cannot release a missing element to a pool.");
    if (_config.collectionCheck && IsInactive(element))
      throw engine::InvalidOperationException(fmt::format("{0} is released to its pool a second time.", element->Name()));
    if (IPoolElement* e = AsElement(element)) {
      e->SetPool(this);
      e->OnReleaseInPool();
    }
    OnReleaseObject(element);
    if (static_cast<std::int32_t>(_inactive.size()) < _config.maxSize) {
      _inactive.emplace_back(element);
    } else {
      --_countAll;
      Destroy(element);
    }
  }

  // An element of a type derived from T (which would also convert to IPoolElement*).
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  void Release(U* element) {
    Release(static_cast<T*>(element));
  }

  // Each element in order.
  void Release(std::span<T* const> elements) {
    for (T* e : elements) Release(e);
  }

  virtual int CountInactive() const { return static_cast<int>(_inactive.size()); }
  int CountAll() const { return _countAll; }
  int CountActive() const { return _countAll - CountInactive(); }

  virtual T* Get() {
    T* element = nullptr;
    while (!element && !_inactive.empty()) {
      element = _inactive.back().Get();
      _inactive.pop_back();
      if (!element) --_countAll;
    }
    if (!element) element = Create();
    if (IPoolElement* e = AsElement(element)) e->OnGetInPool();
    OnGetObject(element);
    return element;
  }

  virtual PoolScope<T> Get(T*& value) {
    value = Get();
    return PoolScope<T>(this, value);
  }

  virtual void Clear() {
    std::vector<engine::Ref<T>> inactive;
    inactive.swap(_inactive);
    for (auto& ref : inactive) {
      --_countAll;
      if (T* element = ref.Get()) Destroy(element);
    }
    inactive.clear();
    _inactive.swap(inactive);
  }

 protected:
  virtual T* CreateObject() { return CopyOf<T>(ObjectSource(), nullptr); }
  virtual void OnGetObject(T*) {}
  virtual void OnReleaseObject(T*) {}
  virtual void DestroyObject(T* obj) { DestroyCopy(obj); }
  // Whether CreateObject copies the source (so a missing source is an error).
  virtual bool CopiesSource() const { return true; }

  // The destroy step of the life cycle (callbacks, then DestroyObject), for subclasses.
  void Destroy(T* element) {
    if (IPoolElement* e = AsElement(element)) e->OnDestroyInPool();
    DestroyObject(element);
  }
  void ForgetActive() { --_countAll; }

  engine::Ref<T> objectSource;

 private:
  IPoolElement* AsElement(T* element) const {
    return _abstractionSupport ? dynamic_cast<IPoolElement*>(element) : nullptr;
  }

  T* Create() {
    bool copies = CopiesSource();
    if (copies && engine::IsMissing(ObjectSource()))
      throw engine::InvalidOperationException("The source object of the pool is missing.");
    T* element = CreateObject();
    if (!element)
      throw engine::InvalidOperationException(copies ? "The pool could not copy " + ObjectSource()->Name() + "."
                                                     : std::string("The pool could not create an element."));
    ++_countAll;
    if (IPoolElement* e = AsElement(element)) {
      e->SetPool(this);
      e->OnCreateInPool();
    }
    return element;
  }

  bool IsInactive(const T* element) const {
    return std::any_of(_inactive.begin(), _inactive.end(), [element](const engine::Ref<T>& r) { return r.Get() == element; });
  }

  PoolConfig _config;
  bool _abstractionSupport;
  std::vector<engine::Ref<T>> _inactive;
  int _countAll = 0;
};

}  // namespace corvane::Pooling::Runtime
