// Fits a screen rectangle into the device's safe area (the part of the screen free of notches
// and rounded corners) by setting its anchors to the safe area's fractions of the screen.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace corvane::Components::Runtime {

class SafeAreaFitter final : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("target", &SafeAreaFitter::m_target);
  }

  engine::ui::RectTransform* Target() const { return m_target.Get(); }
  void SetTarget(engine::ui::RectTransform* target) { m_target = target; }

  // Anchors the target to the safe area; without a target it takes the object's own
  // rectangle. Does nothing when there is neither or the screen has no size.
  void Fit();

 protected:
  void Awake() override { Fit(); }

 private:
  engine::Ref<engine::ui::RectTransform> m_target;
};

}  // namespace corvane::Components::Runtime
