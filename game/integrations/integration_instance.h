// The game's integrations with the publisher's platform: components grouped under one
// IntegrationManager, which initialises them; the analytics reports; platform switches.
#pragma once

#include "engine/component.h"

namespace Game::Scripts::Integrations {

class IntegrationManager;

// A component initialised by the IntegrationManager above it.
class IntegrationInstance : public engine::Component {
 public:
  virtual void Init(IntegrationManager* root) { (void)root; }
};

// An integration with a static Instance of its own type, set when it is created.
template <class T>
class IntegrationInstanceOf : public IntegrationInstance {
 public:
  static T* Instance() { return _instance.Get(); }

 protected:
  void Awake() override { _instance = engine::Ref<T>(static_cast<T*>(this)); }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace Game::Scripts::Integrations
