#include "engine/authored_event.h"

#include <unordered_map>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {
namespace {

using Registered = std::function<bool(Object&, const Json&)>;

bool ReadBool(const Json& argument) { return argument.is_boolean() ? argument.get<bool>() : true; }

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

void AuthoredEvent::AddMethod(const std::string& name, std::function<bool(Object&, const Json&)> method) {
  Methods()[name] = std::move(method);
}

bool AuthoredEvent::HasMethod(const std::string& name) { return Methods().count(name) != 0; }

void AuthoredEvent::AddCall(Object* target, std::string method, Json argument) {
  _calls.push_back({Ref<Object>(target), std::move(method), {std::move(argument)}});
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
    if (!it->second(*target, call.argument.value))
      Log::Error("AuthoredEvent: " + target->Name() + " is not a target of " + call.method);
  }
  _listeners.Invoke();
}

}  // namespace engine
