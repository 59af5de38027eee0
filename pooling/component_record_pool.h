// A component pool that records the elements it has handed out, in hand-out order, so that a
// row of elements can be rebuilt by ReleaseAll() and one Get() per element, reusing the same
// objects. Clear() also destroys the handed-out elements. A pool that goes away with live
// elements still handed out logs "Active elements in {0} were not released!".
#pragma once

#include <fmt/format.h>

#include <vector>

#include "engine/log.h"
#include "pooling/component_pool.h"

namespace corvane::Pooling::Runtime {

template <class T = engine::Component>
class ComponentRecordPool : public ComponentPool<T> {
 public:
  using ComponentPool<T>::ComponentPool;
  ~ComponentRecordPool() override {
    for (const auto& e : _activeElements)
      if (e) {
        engine::Log::Error(fmt::format("Active elements in {0} were not released!", Name()));
        break;
      }
  }

  const std::vector<engine::Ref<T>>& ActiveElements() const { return _activeElements; }

  void ReleaseAll() {
    std::vector<engine::Ref<T>> batch;
    batch.swap(_activeElements);
    for (auto& e : batch)
      if (T* element = e.Get()) this->Release(element);
    // Elements handed out while releasing stay recorded; the record keeps its room.
    batch.clear();
    batch.insert(batch.end(), _activeElements.begin(), _activeElements.end());
    _activeElements.swap(batch);
  }

  void Clear() override {
    std::vector<engine::Ref<T>> batch;
    batch.swap(_activeElements);
    for (auto& e : batch)
      if (T* element = e.Get()) {
        this->ForgetActive();
        this->Destroy(element);
      }
    ComponentPool<T>::Clear();
  }

  // The name of the pool's source object.
  std::string Name() const {
    T* source = this->ObjectSource();
    return source ? source->GetGameObject()->Name() : std::string("a pool");
  }

 protected:
  void OnGetObject(T* element) override {
    _activeElements.emplace_back(element);
    ComponentPool<T>::OnGetObject(element);
  }
  void OnReleaseObject(T* element) override {
    Forget(element);
    ComponentPool<T>::OnReleaseObject(element);
  }
  void DestroyObject(T* element) override {
    Forget(element);
    ComponentPool<T>::DestroyObject(element);
  }

 private:
  void Forget(T* element) {
    for (auto it = _activeElements.begin(); it != _activeElements.end(); ++it)
      if (it->Get() == element) {
        _activeElements.erase(it);
        return;
      }
  }

  std::vector<engine::Ref<T>> _activeElements;
};

}  // namespace corvane::Pooling::Runtime
