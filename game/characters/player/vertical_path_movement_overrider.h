// A staircase (or ladder) on a spline. In its zone, pushing the stick up near the bottom end or
// down near the top end bends the walk toward that end; within _enterDistance of it
// (horizontally) the player steps onto the path, its capsule switched off, and is carried
// along it by the stick (down when the stick points down, up otherwise) at walking speed until
// it passes either end, where it steps off and walks on. Tied to purchasable content, the
// staircase is plain floor until that content is opened.
//
// Decision: the player steps onto the path only while the stick bends its walk toward the
// path's end (up at the bottom, down at the top). Stepping on whenever it is near an end would
// put a player who has just stepped off, still standing on that end, straight back on the path
// (held at the top with the stick up, it would step off and on every frame), and would pull a
// player merely walking past the bottom end up the stairs.
#pragma once

#include <cstdint>

#include "core/common/optional.h"
#include "engine/game_object.h"
#include "engine/splines/spline_path.h"
#include "game/characters/player/movement_overrider.h"

namespace Game::Scripts::Runtime::Characters {

class VerticalPathMovementOverrider : public MovementOverrider {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    MovementOverrider::DeclareFields(f);
    f.Add("_path", &VerticalPathMovementOverrider::_path)
        .Add("_startTrigger", &VerticalPathMovementOverrider::_startTrigger)
        .Add("_endTrigger", &VerticalPathMovementOverrider::_endTrigger)
        .Add("_enterDistance", &VerticalPathMovementOverrider::_enterDistance)
        .Add("_linkedOpenableContent", &VerticalPathMovementOverrider::_linkedOpenableContent);
  }

  [[nodiscard]] bool IsOverrided() const override { return _isOnPath; }
  void OnCharacterEnter(PlayerMovement* playerMovement) override;
  void OnCharacterExit(PlayerMovement* playerMovement) override;
  void OnMove(const engine::Vector2& inputDirection, const engine::Vector3& originalMovementDirection,
              float deltaTime) override;

  // Whether the linked content (when there is one) lets the path work.
  [[nodiscard]] bool IsUsable() const;
  float PathProgress() const { return _pathProgress; }
  std::int32_t DimensionToTarget() const { return _dimensionToTarget; }
  engine::Vector3 PathPoint() const;
  // The path's bottom and top ends.
  engine::GameObject* StartTrigger() const { return _startTrigger.Get(); }
  engine::GameObject* EndTrigger() const { return _endTrigger.Get(); }

  // Authoring from code; linkedContent is a component implementing IOpenableContent, or null.
  void Setup(engine::SplinePath* path, engine::GameObject* start, engine::GameObject* end,
             engine::Component* linkedContent = nullptr, float enterDistance = 0.2f);

 private:
  void UpdateDimension();
  void SetOnPathState(bool isOnPath);

  engine::Ref<engine::SplinePath> _path;
  engine::Ref<engine::GameObject> _startTrigger;
  engine::Ref<engine::GameObject> _endTrigger;
  float _enterDistance = 0.2f;
  // A component implementing IOpenableContent (purchasable content lives in a later library).
  corvane::Common::Runtime::Optional<engine::Ref<engine::Component>> _linkedOpenableContent;
  engine::Ref<PlayerMovement> _playerMovement;
  float _pathProgress = 0;
  bool _isOnPath = false;
  std::int32_t _dimensionToTarget = 0;
};

}  // namespace Game::Scripts::Runtime::Characters
