// AcceptAllEventsAttribute: the flag an event handle field carries to tell authoring tools
// which event members it accepts: every event (All), only the listed member classes
// (Whitelist) or every class but the listed ones (Blacklist). Classes compare exactly.
#pragma once

#include <initializer_list>
#include <typeindex>
#include <vector>

#include "engine/object.h"

namespace corvane::MVVM::Runtime {

class AcceptAllEventsAttribute {
 public:
  enum class Mode { All = 0, Whitelist = 1, Blacklist = 2 };

  AcceptAllEventsAttribute() = default;
  AcceptAllEventsAttribute(Mode mode, std::initializer_list<std::type_index> types) : _mode(mode), _types(types) {}

  Mode GetMode() const { return _mode; }
  const std::vector<std::type_index>& Types() const { return _types; }

  // Whether obj is an event member the field accepts; another mode fails with an
  // argument-out-of-range error.
  bool IsValidObject(const engine::Object* obj) const;

 private:
  Mode _mode = Mode::All;
  std::vector<std::type_index> _types;
};

}  // namespace corvane::MVVM::Runtime
