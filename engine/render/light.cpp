#include "engine/render/light.h"

#include <algorithm>

#include "engine/statics.h"
#include "engine/transform.h"
#include "engine/type_registration.h"

namespace engine {
namespace {
std::vector<Light*>& LiveLights() {
  static std::vector<Light*> list;
  return list;
}
const bool g_reset = [] {
  Statics::OnReset([] { LiveLights().clear(); });
  return true;
}();
}  // namespace

Light::~Light() { OnDisable(); }

void Light::OnEnable() {
  auto& list = LiveLights();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Light::OnDisable() {
  auto& list = LiveLights();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Vector3 Light::Direction() const { return GetTransform().Forward(); }

Light* Light::First() { return LiveLights().empty() ? nullptr : LiveLights().front(); }

ENGINE_REGISTER_TYPE(Light, "Light");

}  // namespace engine
