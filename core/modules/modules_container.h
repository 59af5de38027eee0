// The queries an owner answers about its modules. Every query runs a fresh search of the
// owner's hierarchy (the owner's FindAllModules), whose result list the next search overwrites.
#pragma once

#include <vector>

#include "core/modules/module.h"

namespace corvane::Common::Runtime {

template <class OwnerType = void>
class IModulesOwner;

// Marker of every modules owner.
template <>
class IModulesOwner<void> {
 public:
  virtual ~IModulesOwner() = default;
};

template <class OwnerType>
class ModulesContainer;

template <class OwnerType>
class IModulesOwner : public IModulesOwner<void> {
 public:
  using ModuleList = std::vector<IModule<OwnerType>*>;
  virtual ModulesContainer<OwnerType>& Modules() = 0;
  // Initialises one module added after the owner's first frame.
  virtual void RegisterModule(IModule<OwnerType>* module) = 0;
  // Every module on the owner's object and all its children, inactive ones included, in
  // hierarchy order. The list is reused: the next search overwrites it.
  virtual const ModuleList& FindAllModules() = 0;
};

template <class OwnerType>
class ModulesContainer {
 public:
  using ModuleList = typename IModulesOwner<OwnerType>::ModuleList;

  // The modules that are a T, found when walked.
  template <class T>
  class Sequence {
   public:
    class Iterator {
     public:
      Iterator(const ModuleList* list, std::size_t i) : _list(list), _i(i) { Skip(); }
      T* operator*() const { return dynamic_cast<T*>((*_list)[_i]); }
      Iterator& operator++() {
        ++_i;
        Skip();
        return *this;
      }
      bool operator==(const Iterator& o) const { return _i == o._i; }

     private:
      void Skip() {
        while (_i < _list->size() && !dynamic_cast<T*>((*_list)[_i])) ++_i;
      }
      const ModuleList* _list;
      std::size_t _i;
    };

    explicit Sequence(IModulesOwner<OwnerType>* owner) : _owner(owner) {}
    Iterator begin() {
      _list = &_owner->FindAllModules();
      return Iterator(_list, 0);
    }
    Iterator end() { return Iterator(_list ? _list : &Empty(), _list ? _list->size() : 0); }

   private:
    static const ModuleList& Empty() {
      static const ModuleList empty;
      return empty;
    }
    IModulesOwner<OwnerType>* _owner;
    const ModuleList* _list = nullptr;
  };

  explicit ModulesContainer(IModulesOwner<OwnerType>* owner) : _owner(owner) {}

  // The first module that is a T, or null.
  template <class T>
  T* Get() {
    for (IModule<OwnerType>* m : _owner->FindAllModules())
      if (auto* t = dynamic_cast<T*>(m)) return t;
    return nullptr;
  }
  template <class T>
  bool TryGet(T*& result) {
    result = Get<T>();
    return result != nullptr;
  }
  template <class T>
  Sequence<T> GetAll() {
    return Sequence<T>(_owner);
  }
  const ModuleList& EnumerateAll() { return _owner->FindAllModules(); }

 private:
  IModulesOwner<OwnerType>* _owner;
};

}  // namespace corvane::Common::Runtime
