// A hole in a floor: in its zone the player walks as usual, and pushing the stick down (to
// _fallYValue or below) over floor colliders of the _disableColliders layers lets it drop
// through them: its collisions with exactly those colliders are ignored for one second, and
// gravity does the rest. One drop per visit of the zone; the hole never holds the player.
#pragma once

#include "engine/layer_mask.h"
#include "game/characters/player/movement_overrider.h"

namespace Game::Scripts::Runtime::Characters {

class HolleOverrider : public MovementOverrider {
 public:
  static constexpr float PROBE_RADIUS = 0.2f;
  static constexpr float RESTORE_SECONDS = 1.0f;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    MovementOverrider::DeclareFields(f);
    f.Add("_fallYValue", &HolleOverrider::_fallYValue).Add("_disableColliders", &HolleOverrider::_disableColliders);
  }

  [[nodiscard]] bool IsOverrided() const override { return false; }
  void OnCharacterEnter(PlayerMovement* playerMovement) override;
  void OnCharacterExit(PlayerMovement* playerMovement) override;
  void OnMove(const engine::Vector2& inputDirection, const engine::Vector3& originalMovementDirection,
              float deltaTime) override;

  [[nodiscard]] bool IsFalling() const { return _isFalling; }
  void Setup(engine::LayerMask disableColliders, float fallYValue = -0.75f) {
    _disableColliders = disableColliders;
    _fallYValue = fallYValue;
  }

 private:
  float _fallYValue = -0.75f;
  engine::LayerMask _disableColliders;
  bool _isFalling = false;
  engine::Ref<PlayerMovement> _playerMovement;
};

}  // namespace Game::Scripts::Runtime::Characters
