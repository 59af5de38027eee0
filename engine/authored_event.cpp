/*
 * Runs callbacks that content chose by name. A process-wide table maps each method name to a
 * function that checks its target's type and reports a mismatch by returning false. Invoke looks
 * every call up in that table as it runs, so content may be loaded before its methods are
 * registered.
 */
#include "engine/authored_event.h"

#include <unordered_map>

#include "engine/component.h"
#include "engine/fields_json.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {
namespace {

using Registered = std::function<bool(Object&, const Json&)>;

// Anything but a JSON boolean counts as true, so a call without an argument activates or enables
// its target. The number 0 also reads as true.
bool ReadBool(const Json& argument) { return argument.is_boolean() ? argument.get<bool>() : true; }

// The built-in methods are added when the table is first used, so they are present before the
// first outside registration, even one made during static initialization.
std::unordered_map<std::string, Registered>& Methods() {
  static std::unordered_map<std::string, Registered> methods = [] {
    std::unordered_map<std::string, Registered> m;
    m["GameObject.SetActive"] = [](Object& o, const Json& a) {
      auto* g = dynamic_cast<GameObject*>(&o);
      if (!g) return false;
      g->SetActive(ReadBool(a));
      return true;
    };
    m["Component.SetEnabled"] = [](Object& o, const Json& a) {
      auto* c = dynamic_cast<Component*>(&o);
      if (!c) return false;
      c->SetEnabled(ReadBool(a));
      return true;
    };
    return m;
  }();
  return methods;
}

}  // namespace

// Registering a name again replaces the earlier method.
void AuthoredEvent::AddMethod(const std::string& name, std::function<bool(Object&, const Json&)> method) {
  Methods()[name] = std::move(method);
}

bool AuthoredEvent::HasMethod(const std::string& name) { return Methods().count(name) != 0; }

// The shared static null lets callers hold a reference even when no argument is stored.
const Json& AuthoredEvent::Argument::Value() const {
  static const Json none;
  return value ? *value : none;
}

void AuthoredEvent::AddCall(Object* target, std::string method) { _calls.push_back({Ref<Object>(target), std::move(method), {}}); }

void AuthoredEvent::AddCall(Object* target, std::string method, const Json& argument) {
  _calls.push_back({Ref<Object>(target), std::move(method), {std::make_shared<const Json>(argument)}});
}

void AuthoredEvent::Invoke() const {
  for (const Call& call : _calls) {
    auto it = Methods().find(call.method);
    if (it == Methods().end()) {
      Log::Error("AuthoredEvent: no method named " + call.method);
      continue;
    }
    Object* target = call.target.Get();
    if (!target) {
      Log::Error("AuthoredEvent: the target of " + call.method + " is missing");
      continue;
    }
    if (!it->second(*target, call.argument.Value()))
      Log::Error("AuthoredEvent: " + target->Name() + " is not a target of " + call.method);
  }
  _listeners.Invoke();
}

// Keeps its own copy of the JSON, so the argument does not depend on the loaded document staying
// alive. An authored null is stored as no value.
void FieldTraits<AuthoredEvent::Argument>::Load(AuthoredEvent::Argument& v, const Json& j, LoadContext&) {
  v.value = j.is_null() ? nullptr : std::make_shared<const Json>(j);
}
Json FieldTraits<AuthoredEvent::Argument>::Show(const AuthoredEvent::Argument& v) { return v.Value(); }

void FieldTraits<AuthoredEvent>::Load(AuthoredEvent& v, const Json& j, LoadContext& ctx) {
  FieldTraits<std::vector<AuthoredEvent::Call>>::Load(v._calls, j, ctx);
}
// Only the calls are handed on; listeners already added to dst stay subscribed.
void FieldTraits<AuthoredEvent>::Copy(AuthoredEvent& dst, const AuthoredEvent& src, CopyContext& ctx) {
  FieldTraits<std::vector<AuthoredEvent::Call>>::Copy(dst._calls, src._calls, ctx);
}
Json FieldTraits<AuthoredEvent>::Show(const AuthoredEvent& v) { return FieldTraits<std::vector<AuthoredEvent::Call>>::Show(v._calls); }

}  // namespace engine
