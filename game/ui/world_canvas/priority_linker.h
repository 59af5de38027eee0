// The layer a world-canvas template draws in: higher priorities draw over lower ones.
// Templates without it have priority 0.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/fields.h"

namespace Game::Scripts::Runtime::UI {

class PriorityLinker : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_priority", &PriorityLinker::_priority);
  }
  std::int32_t Priority() const { return _priority; }
  void SetPriority(std::int32_t priority) { _priority = priority; }

 private:
  std::int32_t _priority = 0;
};

}  // namespace Game::Scripts::Runtime::UI
