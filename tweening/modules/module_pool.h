// The pool behind each module type: instances made by default construction, reset to a
// default-constructed configuration when they come back, at most KeptCount() kept (an
// instance returned to a full pool is deleted). An instance knows whether it sits in the pool,
// so a second return is refused at once instead of searching the pool.
//
// Decision: the kept count is MAX_SIZE, or the number of tweens the engines can hold when that
// is larger (set when the engines are created), so that as many tweens as the engines run can
// take their modules from the pools once they are warm.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/exceptions.h"
#include "engine/statics.h"

namespace corvane::Tweening::Runtime {

class ITweenModulePool {
 public:
  static constexpr std::size_t MAX_SIZE = 10000;

  virtual ~ITweenModulePool() = default;

  // How many returned instances each pool keeps, and the engines' setting of it.
  static std::size_t KeptCount() { return Kept(); }
  static void KeepForTweens(std::size_t tweens) { Kept() = tweens > MAX_SIZE ? tweens : MAX_SIZE; }

  // Instances made and not deleted, those handed out, those waiting in the pool.
  virtual std::int32_t CountAll() const = 0;
  virtual std::int32_t CountActive() const = 0;
  virtual std::int32_t CountInactive() const = 0;

 private:
  static std::size_t& Kept() {
    static std::size_t kept = MAX_SIZE;
    return kept;
  }
};

// T provides: a default constructor, CopyValuesTo(T&) (configuration only), and the pool
// flags of TweenModule (InPool, SetInPool, SetPooled).
template <class T>
class ModulePool final : public ITweenModulePool {
 public:
  static constexpr std::size_t DEFAULT_CAPACITY = 10;

  ModulePool() {
    _innerPool.reserve(DEFAULT_CAPACITY);
    // A new test or run starts with an empty pool; instances still handed out come back as
    // usual and are kept.
    engine::Statics::OnReset([this] { Trim(); });
  }

  std::int32_t CountAll() const override { return _countAll; }
  std::int32_t CountActive() const override { return _countAll - CountInactive(); }
  std::int32_t CountInactive() const override { return static_cast<std::int32_t>(_innerPool.size()); }

  T* Get() {
    T* item;
    if (_innerPool.empty()) {
      item = new T();
      item->SetPooled();
      ++_countAll;
    } else {
      item = _innerPool.back();
      _innerPool.pop_back();
    }
    item->SetInPool(false);
    return item;
  }

  void Release(T* item) {
    if (item->InPool())
      throw engine::InvalidOperationException("Trying to release a tween module that is already in its pool.");
    _default.CopyValuesTo(*item);
    if (_innerPool.size() >= KeptCount()) {
      --_countAll;
      delete item;
      return;
    }
    item->SetInPool(true);
    _innerPool.push_back(item);
  }

 private:
  void Trim() {
    for (T* item : _innerPool) delete item;
    _countAll -= static_cast<std::int32_t>(_innerPool.size());
    _innerPool.clear();
  }

  T _default;
  std::vector<T*> _innerPool;
  std::int32_t _countAll = 0;
};

}  // namespace corvane::Tweening::Runtime
