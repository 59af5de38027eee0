// Returns control to the scene flow: when created, it runs the scene manager's init sequence.
#pragma once

#include <string_view>

#include "engine/component.h"

namespace corvane::PeltaIntegration {

class ExecuteCorvaneInitSequence : public engine::Component {
 public:

 protected:
  void Awake() override;
};

}  // namespace corvane::PeltaIntegration
