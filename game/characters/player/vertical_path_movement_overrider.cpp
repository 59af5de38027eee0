/*
 * Chooses, on each OnMove call, between walking the player with Move and placing it at a distance
 * along the spline with MoveToPosition; _isOnPath holds that choice. UpdateDimension picks the
 * nearer end, and both the starting distance and the stick direction that leads onto the path
 * follow from it. OnCharacterEnter has to store the player first, since without one OnMove returns
 * at once.
 */
#include "game/characters/player/vertical_path_movement_overrider.h"

#include <algorithm>
#include <cmath>

#include "engine/type_registration.h"
#include "game/characters/player/player_movement.h"
#include "game/common/openable_content.h"

namespace Game::Scripts::Runtime::Characters {

using engine::Vector3;

ENGINE_REGISTER_TYPE(VerticalPathMovementOverrider, "VerticalPathMovementOverrider");

void VerticalPathMovementOverrider::Setup(engine::SplinePath* path, engine::GameObject* start, engine::GameObject* end,
                                          engine::Component* linkedContent, float enterDistance) {
  _path = engine::Ref<engine::SplinePath>(path);
  _startTrigger = engine::Ref<engine::GameObject>(start);
  _endTrigger = engine::Ref<engine::GameObject>(end);
  _linkedOpenableContent = {};
  if (linkedContent)
    _linkedOpenableContent =
        corvane::Common::Runtime::Optional<engine::Ref<engine::Component>>(engine::Ref<engine::Component>(linkedContent));
  _enterDistance = enterDistance;
}

bool VerticalPathMovementOverrider::IsUsable() const {
  if (!_linkedOpenableContent) return true;
  // A link that is set but yields no IOpenableContent keeps the path closed; only an absent link
  // leaves it open unconditionally.
  auto* content = dynamic_cast<IOpenableContent*>(_linkedOpenableContent.value.Get());
  return content && content->IsOpened();
}

Vector3 VerticalPathMovementOverrider::PathPoint() const {
  const engine::SplinePath* path = _path.Get();
  return path ? path->PointAtDistance(_pathProgress) : Vector3{};
}

void VerticalPathMovementOverrider::OnCharacterEnter(PlayerMovement* playerMovement) {
  _playerMovement = engine::Ref<PlayerMovement>(playerMovement);
  UpdateDimension();
  const engine::SplinePath* path = _path.Get();
  _pathProgress = _dimensionToTarget > 0 || !path ? 0.0f : path->Length();
}

void VerticalPathMovementOverrider::OnCharacterExit(PlayerMovement*) { _playerMovement = {}; }

void VerticalPathMovementOverrider::UpdateDimension() {
  PlayerMovement* player = _playerMovement.Get();
  const engine::GameObject* start = _startTrigger.Get();
  const engine::GameObject* end = _endTrigger.Get();
  if (!player || !start || !end) return;
  const Vector3 at = player->GetTransform().Position();
  const float toStart = (start->GetTransform().Position() - at).Magnitude();
  const float toEnd = (end->GetTransform().Position() - at).Magnitude();
  _dimensionToTarget = toStart < toEnd ? 1 : -1;
}

void VerticalPathMovementOverrider::SetOnPathState(bool isOnPath) {
  // The flag changes before the event, so a listener that asks IsOverrided() gets the new state.
  _isOnPath = isOnPath;
  if (PlayerMovement* player = _playerMovement.Get())
    if (engine::CharacterController* controller = player->Controller()) controller->SetEnabled(!isOnPath);
  onPathStateChanged.Invoke(isOnPath, Installer());
}

void VerticalPathMovementOverrider::OnMove(const engine::Vector2& s, const Vector3& m, float deltaTime) {
  PlayerMovement* player = _playerMovement.Get();
  if (!player) return;
  const float k = s.Magnitude();
  const engine::SplinePath* path = _path.Get();
  if (!path || !IsUsable()) {
    player->Move(m, deltaTime, k);
    return;
  }
  if (_isOnPath) {
    // Only the sign of s.y counts here, while the speed comes from the whole stick length: a stick
    // of (1, 0) climbs at full speed, and a centred one adds nothing.
    _pathProgress += (s.y < 0 ? -1.0f : 1.0f) * k * player->Speed() * deltaTime;
    if (_pathProgress < 0 || _pathProgress > path->Length()) {
      // Stepping off turns the controller back on, then falls through to the walking code in the
      // same call. With the stick held up past the top, s.y = 1 and side -1 clamp w to 0, so the
      // player walks on by m and is not taken back.
      SetOnPathState(false);
      UpdateDimension();
    } else {
      player->MoveToPosition(path->PointAtDistance(_pathProgress), deltaTime, k);
    }
    if (_isOnPath) return;
  }
  // Off the path, the end to step on is the nearer one now, not the one nearer where the zone
  // was entered: a player who came in under the top end and walked to the bottom climbs there.
  UpdateDimension();
  _pathProgress = _dimensionToTarget > 0 ? 0.0f : path->Length();
  const Vector3 end = PathPoint();
  const Vector3 toEnd = end - player->GetTransform().Position();
  const Vector3 u = toEnd.Magnitude() < 0.00001f ? Vector3{} : toEnd.Normalized();
  // w is how far the stick pushes toward the path: at the bottom s.y = 0.5 gives 0.5, halfway
  // between m and u; at the top it takes s.y = -0.5 for the same blend.
  const float w = std::clamp(s.y * static_cast<float>(_dimensionToTarget), 0.0f, 1.0f);
  player->Move(m + (u - m) * w, deltaTime, k);
  const Vector3 at = player->GetTransform().Position();
  const float dx = end.x - at.x;
  const float dz = end.z - at.z;
  if (w > 0 && std::sqrt(dx * dx + dz * dz) <= _enterDistance) SetOnPathState(true);
}

}  // namespace Game::Scripts::Runtime::Characters
