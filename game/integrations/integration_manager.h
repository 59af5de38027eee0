// Collects the integrations below it when created and initialises each, in hierarchy order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/fields.h"
#include "game/integrations/integration_instance.h"
#include "mvvm/handles/property.h"

namespace Game::Scripts::Integrations {

class IntegrationManager : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_levelNumber", &IntegrationManager::_levelNumber);
  }

  // The first integration of type T, and whether there is one.
  template <class T>
  [[nodiscard]] bool GetIntegration(T*& integration) const {
    for (const auto& instance : _instances)
      if (auto* t = dynamic_cast<T*>(instance.Get())) {
        integration = t;
        return true;
      }
    integration = nullptr;
    return false;
  }

  // Writes the message to the log at plain level.
  static void Log(const std::string& message);
  std::int32_t LevelNumber() const { return _levelNumber.HasReference() ? _levelNumber.Value() : 0; }

 protected:
  void Awake() override;

 private:
  corvane::MVVM::Runtime::Property<std::int32_t> _levelNumber;
  std::vector<engine::Ref<IntegrationInstance>> _instances;
};

}  // namespace Game::Scripts::Integrations
