// A directional light: it shines along its object's forward axis. The front-end lights the
// world with the first live light (or a default light from the upper left when there is none)
// plus a constant ambient term.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/enabled_instances.h"
#include "engine/fields.h"
#include "engine/math.h"

namespace engine {

class Light : public Component {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("color", &Light::_color).Add("intensity", &Light::_intensity);
  }

  Color GetColor() const { return _color; }
  void SetColor(Color c) { _color = c; }
  float Intensity() const { return _intensity; }
  void SetIntensity(float i) { _intensity = i; }
  Vector3 Direction() const;

  static Light* First();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color _color = Color::White();
  float _intensity = 1.0f;
  EnabledInstances<Light>::Membership _enabled;
};

}  // namespace engine
