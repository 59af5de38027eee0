// AuthoredEvent: a callback list chosen in content, as user-interface objects use for "on
// open", "on click" and the like. Each authored call names a target object and a registered
// method ("GameObject.SetActive") with an optional JSON argument; code may add listeners too.
// Invoke runs the authored calls in list order, then the code listeners in subscription order.
//
//   "onOpen": [{"target": {"object": 4}, "method": "GameObject.SetActive", "argument": true}]
//
// Methods register once, by name, with the type they expect as target:
//   AuthoredEvent::RegisterMethod<Menu>("Menu.Open", [](Menu& m, const Json&) { m.Open(); });
// A call whose method is unknown, whose target is missing or of another type is skipped with
// an error line naming the method.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/fields.h"
#include "engine/object.h"

namespace engine {

class AuthoredEvent {
 public:
  using Method = std::function<void(Object&, const Json&)>;

  // The authored JSON value, shared by copies (it never changes once loaded).
  struct Argument {
    std::shared_ptr<const Json> value;
    const Json& Value() const;  // null when none was authored
  };

  struct Call {
    Ref<Object> target;
    std::string method;
    Argument argument;

    template <class T>
    static void DeclareFields(FieldList<T>& f) {
      f.Add("target", &Call::target).Add("method", &Call::method).Add("argument", &Call::argument);
    }
  };

  template <class T>
  static void RegisterMethod(const std::string& name, std::function<void(T&, const Json&)> method) {
    AddMethod(name, [method = std::move(method)](Object& target, const Json& argument) -> bool {
      T* t = dynamic_cast<T*>(&target);
      if (!t) return false;
      method(*t, argument);
      return true;
    });
  }
  static bool HasMethod(const std::string& name);

  void AddCall(Object* target, std::string method);
  void AddCall(Object* target, std::string method, const Json& argument);
  const std::vector<Call>& Calls() const { return _calls; }

  void AddListener(Action listener) { _listeners.Add(std::move(listener)); }
  bool RemoveListener(const Action& listener) { return _listeners.Remove(listener); }

  void Invoke() const;

 private:
  template <class V, class>
  friend struct FieldTraits;
  static void AddMethod(const std::string& name, std::function<bool(Object&, const Json&)> method);

  std::vector<Call> _calls;
  Event<> _listeners;
};

template <>
struct FieldTraits<AuthoredEvent::Argument> {
  static void Load(AuthoredEvent::Argument& v, const Json& j, LoadContext&);
  static void Copy(AuthoredEvent::Argument& dst, const AuthoredEvent::Argument& src, CopyContext&) { dst = src; }
  static Json Show(const AuthoredEvent::Argument& v);
};

// Authored as the array of calls; code listeners are not copied with a template.
template <>
struct FieldTraits<AuthoredEvent> {
  static void Load(AuthoredEvent& v, const Json& j, LoadContext& ctx);
  static void Copy(AuthoredEvent& dst, const AuthoredEvent& src, CopyContext& ctx);
  static Json Show(const AuthoredEvent& v);
};

}  // namespace engine
