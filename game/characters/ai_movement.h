// The walking of characters that move by themselves (customers, the cashier assistant): a
// path-following agent walks to a destination on the navigation mesh and arrival is reported
// once. Where the mesh is interrupted the agent hands the crossing over: a PathLinkNode is
// walked along its spline with its animation installer active, a ToPointLinkNode is a
// straight glide to the crossing's far side; other links end at once. While a crossing runs,
// the agent stands still and the crossing owns the walking value. Glides and path walks are linear tweens on the
// per-frame engine, so they follow scaled time.
#pragma once

#include <functional>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/routine.h"
#include "engine/splines/spline_path.h"
#include "game/common/character.h"
#include "tweening/tween_handle.h"

namespace engine {
class OffMeshLink;
}

namespace Game::Scripts::Runtime::Characters {

class AiMovement : public CharacterModule {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_requireMovementSpeed", &AiMovement::_requireMovementSpeed).Add("_rotationSpeed", &AiMovement::_rotationSpeed);
  }

  // Walks to position; onCompleted runs once on arrival and replaces the callback of a pending
  // destination. False, with a warning and nothing pending, when the mesh has no path there.
  [[nodiscard]] bool SetDestination(const engine::Vector3& position, std::function<void()> onCompleted);
  void SetActiveAI(bool isActive);
  // Glides in a straight line to toPoint at the agent's maximum speed; returns the duration.
  float SmoothMoveToPoint(const engine::Vector3& toPoint, std::function<void()> onComplete);
  // Walks the path from its end nearer to the character to the other; returns the duration.
  float MoveOnPath(engine::SplinePath& path);
  void RotateVisual(const engine::Vector3& direction, float deltaTime);
  // Sets the walking target of the owner's AnimationsController, when it has one.
  void TrySetMovementToAnimator(float value);

  bool IsMovement() const { return _isMovement; }
  engine::NavMeshAgent* Agent() const { return _ai.Get(); }

 protected:
  void Init() override;
  void Update() override;
  void OnDisable() override;

 private:
  // endPosition: where this crossing ends (the link's far side in the walking direction).
  engine::Routine TraverseOffMeshLink(engine::OffMeshLink* link, engine::Vector3 endPosition);
  // The transform walks and glides move: the character's.
  engine::Transform& Moved() const;
  // Runs a linear tween of the given duration that places the character at point(progress).
  void StartMove(float duration, std::function<engine::Vector3(float)> point, std::function<void()> onComplete);

  float _requireMovementSpeed = 8;
  float _rotationSpeed = 10;
  engine::Ref<engine::NavMeshAgent> _ai;
  bool _isMovement = false;
  std::function<void()> _onCompletedMovement;
  corvane::Tweening::Runtime::TweenHandle _moveTween;
};

}  // namespace Game::Scripts::Runtime::Characters
