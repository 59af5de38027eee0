// A shared pool of collections of one type: Get() hands out an empty collection that keeps
// the capacity it had when it was released, Release() clears it and keeps it for the next
// user. Main thread only; emptied by the engine's statics reset.
#pragma once

#include <utility>
#include <vector>

#include "engine/statics.h"

namespace corvane::MVVM::Runtime::Applicators {

template <class C>
class CollectionPool {
 public:
  static C Get() {
    auto& free = Free();
    if (free.empty()) return C{};
    C c = std::move(free.back());
    free.pop_back();
    return c;
  }
  static void Release(C&& collection) {
    collection.clear();
    Free().push_back(std::move(collection));
  }
  static std::size_t FreeCount() { return Free().size(); }

 private:
  static std::vector<C>& Free() {
    static std::vector<C>* free = [] {
      auto* list = new std::vector<C>();
      engine::Statics::OnReset([list] { list->clear(); });
      return list;
    }();
    return *free;
  }
};

}  // namespace corvane::MVVM::Runtime::Applicators
