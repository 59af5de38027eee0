// Sets the platform's target frame rate when created.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"

namespace corvane::Components::Runtime {

class FramerateAdjuster : public engine::Component {
 public:
  static constexpr int MIN_FRAMERATE = 12;
  static constexpr int MAX_FRAMERATE = 144;

  // Authored within [12, 144]; a value outside is clamped when applied.
  int targetFramerate = 60;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("targetFramerate", &FramerateAdjuster::targetFramerate);
  }

 protected:
  void Awake() override;
};

}  // namespace corvane::Components::Runtime
