// The purchasable content of the store's fixtures and areas: opening plays its unlock particle.
#pragma once

#include "engine/effects/particle_system.h"
#include "game/interactions/openable/openable_content.h"

namespace Game::Scripts::Runtime::Interactions::Openable {

class RegularOpenableObject : public OpenableContent {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    OpenableContent::DeclareFields(f);
    f.Add("_unlockParticle", &RegularOpenableObject::_unlockParticle);
  }

 protected:
  void OnOpen() override {
    if (auto* particle = _unlockParticle.Get()) particle->Play();
  }
  void OnLoaded() override {}

 private:
  engine::Ref<engine::ParticleSystem> _unlockParticle;
};

}  // namespace Game::Scripts::Runtime::Interactions::Openable
