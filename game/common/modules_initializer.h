// The modules pattern, game variant: a registry of the owner's modules keyed by each module's
// concrete class, filled once by Init(parent) in two stages: Init(parent) for each module on
// the parent's object and its active children (in hierarchy order), registering it right
// after, then LateInit() for each in registration order. At most one module per concrete
// class; lookups by exactly that class, or by any base class or interface through the
// "WithLinq" form and GetModules.
#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/common/type_catalog.h"
#include "engine/component.h"
#include "engine/exceptions.h"
#include "engine/game_object.h"

namespace Game::Scripts::Runtime::Modules {

template <class T>
class IModule {
 public:
  virtual ~IModule() = default;
  virtual T* Owner() const = 0;
  virtual void Init(T* owner) = 0;
  virtual void LateInit() = 0;
};

template <class T>
class ModulesInitializer : public engine::Component {
 public:
  // The module registered under exactly the class N; fails when there is none.
  template <class N>
  N* GetModule() const {
    auto it = _index.find(std::type_index(typeid(N)));
    if (it == _index.end())
      throw engine::KeyNotFoundException("The given key '" + Name<N>() + "' was not present in the dictionary.");
    return dynamic_cast<N*>(_modules[it->second].second);
  }
  // The first registered module that is an N; fails when there is none.
  template <class N>
  N* GetModuleWithLinq() const {
    for (auto& entry : _modules)
      if (auto* n = dynamic_cast<N*>(entry.second)) return n;
    throw engine::InvalidOperationException("Sequence contains no matching element");
  }
  template <class N>
  bool HasModule() const {
    return _index.contains(std::type_index(typeid(N)));
  }
  template <class N>
  bool TryGetModule(N*& module) const {
    module = HasModule<N>() ? GetModule<N>() : nullptr;
    return module != nullptr;
  }

  // The registered modules that are an N, in registration order, found when walked.
  template <class N>
  class Sequence {
   public:
    using List = std::vector<std::pair<std::type_index, IModule<T>*>>;
    class Iterator {
     public:
      Iterator(const List* list, std::size_t i) : _list(list), _i(i) { Skip(); }
      N* operator*() const { return dynamic_cast<N*>((*_list)[_i].second); }
      Iterator& operator++() {
        ++_i;
        Skip();
        return *this;
      }
      bool operator==(const Iterator& o) const { return _i == o._i; }

     private:
      void Skip() {
        while (_i < _list->size() && !dynamic_cast<N*>((*_list)[_i].second)) ++_i;
      }
      const List* _list;
      std::size_t _i;
    };
    explicit Sequence(const List* list) : _list(list) {}
    Iterator begin() const { return Iterator(_list, 0); }
    Iterator end() const { return Iterator(_list, _list->size()); }

   private:
    const List* _list;
  };
  template <class N>
  Sequence<N> GetModules() const {
    return Sequence<N>(&_modules);
  }

 protected:
  // Runs the two stages once; later calls do nothing.
  virtual void Init(T* parent) {
    if (_isInited) return;
    _isInited = true;
    InitModules(parent);
    LateInitModules();
  }

  void InitModules(T* parent) {
    _modules.clear();
    _index.clear();
    if (!parent || !parent->GetGameObject()) return;
    for (IModule<T>* module : parent->GetGameObject()->template GetComponentsInChildren<IModule<T>>(false)) {
      module->Init(parent);
      std::type_index key(typeid(*module));
      if (_index.contains(key))
        throw engine::ArgumentException("An item with the same key has already been added. Key: " +
                                        corvane::Common::Runtime::TypeDisplayName(typeid(*module)));
      _index.emplace(key, _modules.size());
      _modules.emplace_back(key, module);
    }
  }

  void LateInitModules() {
    for (auto& entry : _modules) entry.second->LateInit();
  }

  bool IsInited() const { return _isInited; }

 private:
  template <class N>
  static std::string Name() {
    return corvane::Common::Runtime::TypeDisplayName(typeid(N));
  }

  std::vector<std::pair<std::type_index, IModule<T>*>> _modules;
  std::unordered_map<std::type_index, std::size_t> _index;
  bool _isInited = false;
};

}  // namespace Game::Scripts::Runtime::Modules
