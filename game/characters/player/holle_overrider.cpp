/*
 * Passes the walk on to the player's movement and, when the stick is pushed down, lets the player
 * through the floor beneath. OnCharacterEnter must have stored the player before OnMove does
 * anything. OnMove then probes for floors, ignores their collisions with the controller and
 * schedules the restore.
 */
#include "game/characters/player/holle_overrider.h"

#include <vector>

#include "core/delayed_calls/delayed_call.h"
#include "engine/physics/physics.h"
#include "engine/type_registration.h"
#include "game/characters/player/player_movement.h"

namespace Game::Scripts::Runtime::Characters {

ENGINE_REGISTER_TYPE(HolleOverrider, "HolleOverrider");

void HolleOverrider::OnCharacterEnter(PlayerMovement* playerMovement) {
  _playerMovement = engine::Ref<PlayerMovement>(playerMovement);
}

void HolleOverrider::OnCharacterExit(PlayerMovement*) {
  _playerMovement = {};
  // Rearms the hole, so the next visit can drop again.
  _isFalling = false;
}

void HolleOverrider::OnMove(const engine::Vector2& s, const engine::Vector3& m, float deltaTime) {
  PlayerMovement* player = _playerMovement.Get();
  if (!player) return;
  // The walk has to be made here, because the player's movement calls OnMove in place of its own
  // Move.
  player->Move(m, deltaTime, s.Magnitude());
  // At the default -0.75 a stick y of -0.5 only walks, while -0.8 goes on to the probe.
  if (_isFalling || s.y > _fallYValue) return;
  engine::CharacterController* controller = player->Controller();
  if (!controller) return;
  std::vector<engine::Collider*> found;
  engine::Physics::OverlapSphere(player->GetTransform().Position(), PROBE_RADIUS, found,
                                 static_cast<std::uint32_t>(_disableColliders.value), engine::QueryTriggers::Ignore);
  std::vector<engine::Ref<engine::Collider>> floors;
  for (engine::Collider* c : found)
    if (c != controller && !c->IsTrigger()) floors.emplace_back(c);
  // Leaves _isFalling false, so a push that found no floor is tried again next frame.
  if (floors.empty()) return;
  _isFalling = true;
  for (const auto& floor : floors) engine::Physics::IgnoreCollision(controller, floor.Get(), true);
  // On the shared host: the floors come back even if the hole is switched off meanwhile.
  corvane::Common::Runtime::DelayedCall::WaitForSeconds(
      RESTORE_SECONDS, [self = engine::Ref<engine::CharacterController>(controller), floors = std::move(floors)] {
        engine::CharacterController* c = self.Get();
        // The controller or a floor may be destroyed during the wait, so each reference is
        // resolved again before use.
        if (!c) return;
        for (const auto& floor : floors)
          if (engine::Collider* f = floor.Get()) engine::Physics::IgnoreCollision(c, f, false);
      });
}

}  // namespace Game::Scripts::Runtime::Characters
