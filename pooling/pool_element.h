// The contracts between pools and their elements. An element that implements IPoolElement is
// told when it is created in a pool, handed out, taken back and destroyed, and knows its pool
// so that it can return itself. An element's pool reads as none once the pool is gone.
#pragma once

#include <memory>

namespace corvane::Pooling::Runtime {

class IPoolElement;

class IPool {
 public:
  IPool() : _life(std::make_shared<IPool*>(this)) {}
  virtual ~IPool() { *_life = nullptr; }
  IPool(const IPool&) = delete;
  IPool& operator=(const IPool&) = delete;

  virtual void Release(IPoolElement* obj) = 0;

  // Shared with the elements; cleared when the pool is destroyed.
  const std::shared_ptr<IPool*>& Life() const { return _life; }

 private:
  std::shared_ptr<IPool*> _life;
};

class IPoolElement {
 public:
  virtual ~IPoolElement() = default;
  virtual IPool* Pool() const = 0;
  virtual void SetPool(IPool* pool) = 0;
  virtual void OnCreateInPool() = 0;
  virtual void OnGetInPool() = 0;
  virtual void OnReleaseInPool() = 0;
  virtual void OnDestroyInPool() = 0;
};

// How an element holds its pool: a weak link that reads null once the pool is destroyed.
class PoolLink {
 public:
  IPool* Get() const { return _life ? *_life : nullptr; }
  void Set(IPool* pool) {
    if (!pool)
      _life.reset();
    else if (!_life || *_life != pool)
      _life = pool->Life();
  }

 private:
  std::shared_ptr<IPool*> _life;
};

}  // namespace corvane::Pooling::Runtime
