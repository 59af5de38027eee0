// TweenModule<T>: the base of the tween modules (T is the module type itself). Each module type
// has its own pool (module_pool.h); the factories and CopyPooled take instances from it and
// Dispose puts them back, reset to the configuration of a new module. A module made by Copy()
// belongs to its caller: its Dispose only detaches it from its tween.
#pragma once

#include <memory>

#include "tweening/i_tween_module.h"
#include "tweening/modules/module_pool.h"

namespace corvane::Tweening::Runtime {

template <class T>
class TweenModule : public ITweenModule {
 public:
  // Never destroyed: pooled modules may still come back while the process ends.
  static ModulePool<T>& Pool() {
    static ModulePool<T>* pool = new ModulePool<T>();
    return *pool;
  }
  static T* GetInstance() { return Pool().Get(); }
  static void ReleaseInstance(T* module) { Pool().Release(module); }

  // The tween the module was last activated on (null once disposed).
  Tween* GetTween() const { return _tween; }

  void Activate(Tween& tween) final {
    _tween = &tween;
    Activate();
  }
  void OnLoopCompleted() override {}
  void Dispose() override {
    _tween = nullptr;
    if (_pooled) ReleaseInstance(static_cast<T*>(this));
  }
  std::unique_ptr<ITweenModule> Copy() const override {
    return std::unique_ptr<ITweenModule>(new T(static_cast<const T&>(*this)));
  }
  ITweenModule* CopyPooled() const override {
    T* copy = GetInstance();
    CopyValuesTo(*copy);
    return copy;
  }

  // Copies the configuration (not the run-time state) into to.
  virtual void CopyValuesTo(T& to) const = 0;

  // Pool bookkeeping (module_pool.h).
  bool InPool() const { return _inPool; }
  void SetInPool(bool inPool) { _inPool = inPool; }
  void SetPooled() { _pooled = true; }

 protected:
  TweenModule() = default;
  // A copy is a new instance: not pooled, not activated.
  TweenModule(const TweenModule&) : ITweenModule() {}
  TweenModule& operator=(const TweenModule&) { return *this; }

  virtual void Activate() = 0;

 private:
  Tween* _tween = nullptr;
  bool _pooled = false;
  bool _inPool = false;
};

}  // namespace corvane::Tweening::Runtime
