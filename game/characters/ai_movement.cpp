/*
 * Moves a character in two ways: the agent walks it to a destination, or a tween places its
 * transform directly. Update reads the agent for the walking value, the facing and the arrival,
 * while the link handler installed by Init turns crossings into tweens and waits for them. Glides
 * and path walks share _moveTween, so starting one stops the other.
 */
#include "game/characters/ai_movement.h"

#include <fmt/format.h>

#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/navigation/off_mesh_link.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/type_registration.h"
#include "game/characters/animations_controller.h"
#include "game/characters/path_link_node.h"
#include "tweening/tween.h"

namespace Game::Scripts::Runtime::Characters {

ENGINE_REGISTER_TYPE(AiMovement, "AiMovement");

using corvane::Tweening::Runtime::Tween;
using corvane::Tweening::Runtime::UpdateType;
using engine::Vector3;

void AiMovement::Init() {
  _ai = GetGameObject()->GetComponent<engine::NavMeshAgent>();
  if (!_ai)
    throw engine::NullReferenceException(
        fmt::format("AiMovement on \"{}\" needs a NavMeshAgent on the same object", GetGameObject()->Name()));
  // The link is looked up by the agent's current link id, and the far corner serves as the end
  // point of a straight glide.
  _ai->SetLinkHandler([this](engine::NavMeshAgent& agent, const engine::PathCorner&, const engine::PathCorner& to) {
    return TraverseOffMeshLink(engine::OffMeshLink::Find(agent.CurrentLinkId()), to.position);
  });
}

bool AiMovement::SetDestination(const Vector3& position, std::function<void()> onCompleted) {
  // Movement state is set before the agent is asked and undone on failure, so a failed request
  // also drops the callback of an earlier destination.
  _onCompletedMovement = std::move(onCompleted);
  _isMovement = true;
  if (_ai && _ai->SetDestination(position)) return true;
  _isMovement = false;
  _onCompletedMovement = nullptr;
  TrySetMovementToAnimator(0);
  Vector3 from = GetTransform().Position();
  engine::Log::Warning(fmt::format("AiMovement: no path from ({:.2f}, {:.2f}, {:.2f}) to ({:.2f}, {:.2f}, {:.2f})", from.x,
                                   from.y, from.z, position.x, position.y, position.z),
                       GetGameObject());
  return false;
}

void AiMovement::SetActiveAI(bool isActive) {
  if (_ai) _ai->SetEnabled(isActive);
}

void AiMovement::Update() {
  engine::NavMeshAgent* agent = _ai.Get();
  // A switched-off agent leaves the destination and its callback pending, so arrival can still be
  // reported after it is switched on again.
  if (!_isMovement || !agent || !agent->IsActiveAndEnabled()) return;
  // During a crossing the agent stands still and the crossing sets the walking value itself.
  if (!agent->IsOnOffMeshLink()) {
    // With the default _requireMovementSpeed of 8, a velocity of magnitude 4 gives a walking value
    // of 0.5.
    Vector3 velocity = agent->Velocity();
    // In units per second already: the walking value does not depend on the frame rate.
    TrySetMovementToAnimator(velocity.Magnitude() / _requireMovementSpeed);
    RotateVisual(velocity, engine::Time::DeltaTime());
  }
  if (agent->Reached()) {
    // Flag, path and walking value are all reset before the callback runs; resetting them
    // afterwards would wipe a destination set inside it.
    _isMovement = false;
    agent->ResetPath();
    TrySetMovementToAnimator(0);
    // Taken out first: the callback may set the next destination with a callback of its own.
    std::function<void()> completed = std::move(_onCompletedMovement);
    // A moved-from std::function has an unspecified content, so it is emptied explicitly.
    _onCompletedMovement = nullptr;
    if (completed) completed();
  }
}

void AiMovement::OnDisable() { _moveTween.StopIfAlive(false); }

void AiMovement::RotateVisual(const Vector3& direction, float deltaTime) {
  // Dropping the height keeps the character upright on slopes and stairs; a purely vertical or
  // zero direction has no heading and leaves the rotation alone.
  Vector3 flat{direction.x, 0, direction.z};
  if (flat.x == 0 && flat.z == 0) return;
  engine::Transform& t = Moved();
  // Each call turns by a share of the remaining angle: at the default speed of 10 and a frame of
  // 0.02 s, a share of 0.2.
  t.SetRotation(engine::Quaternion::Slerp(t.Rotation(), engine::Quaternion::LookRotation(flat.Normalized()),
                                          _rotationSpeed * deltaTime));
}

void AiMovement::TrySetMovementToAnimator(float value) {
  AnimationsController* animations = nullptr;
  if (Owner() && Owner()->TryGetModule(animations)) animations->SetMovementValue(value);
}

void AiMovement::StartMove(float duration, std::function<Vector3(float)> point, std::function<void()> onComplete) {
  _moveTween.StopIfAlive(false);
  // Without a duration the character is put at the end point and onComplete runs before this call
  // returns, with no tween created.
  if (duration <= 0) {
    Moved().SetPosition(point(1));
    if (onComplete) onComplete();
    return;
  }
  // The tween's callbacks hold a Ref and check it, since the component may be gone before the
  // tween ends.
  engine::Ref<AiMovement> self(this);
  _moveTween = Tween::Create(duration);
  _moveTween
      .AddOnUpdate([self, point](float p) {
        AiMovement* me = self.Get();
        if (!me) return;
        engine::Transform& t = me->Moved();
        Vector3 next = point(engine::Mathf::Clamp01(p));
        // The heading comes from the step about to be made, so it must be taken before
        // SetPosition; afterwards the difference would be zero.
        me->RotateVisual((next - t.Position()).Normalized(), engine::Time::DeltaTime());
        t.SetPosition(next);
      })
      .AddOnComplete([self, onComplete]() {
        if (self && onComplete) onComplete();
      });
  _moveTween.Push(UpdateType::Update);
}

float AiMovement::SmoothMoveToPoint(const Vector3& toPoint, std::function<void()> onComplete) {
  float speed = _ai ? _ai->MaxSpeed() : 0;
  TrySetMovementToAnimator(speed / _requireMovementSpeed);
  Vector3 from = Moved().Position();
  // A distance of 6 at speed 3 takes 2 seconds. Without an agent or speed the duration is 0, which
  // makes StartMove place the character at once.
  float duration = speed > 0 ? Vector3::Distance(from, toPoint) / speed : 0;
  // Capturing this is covered by StartMove, which checks its own Ref before a tween's completion
  // calls back.
  StartMove(duration, [from, toPoint](float p) { return Vector3::Lerp(from, toPoint, p); },
            [this, onComplete]() {
              TrySetMovementToAnimator(0);
              if (onComplete) onComplete();
            });
  return duration;
}

float AiMovement::MoveOnPath(engine::SplinePath& path) {
  Vector3 position = Moved().Position();
  // Distances of 1 to the start and 9 to the end give from = 0 and to = 1. A tie starts at the
  // end, and there a progress of 0.25 maps to 0.75 along the spline.
  float from = Vector3::Distance(position, path.PointAtNormalizedDistance(0)) <
                       Vector3::Distance(position, path.PointAtNormalizedDistance(1))
                   ? 0.0f
                   : 1.0f;
  float to = 1.0f - from;
  float speed = _ai ? _ai->MaxSpeed() : 0;
  float duration = speed > 0 ? path.Length() / speed : 0;
  engine::Ref<engine::SplinePath> p(&path);
  // Kept by value so that the walk still has a place to put the character, the far end, if the
  // spline disappears midway.
  Vector3 fallback = path.PointAtNormalizedDistance(to);
  StartMove(duration,
            [p, from, to, fallback](float k) {
              engine::SplinePath* s = p.Get();
              return s ? s->PointAtNormalizedDistance(from + (to - from) * k) : fallback;
            },
            nullptr);
  return duration;
}

engine::Transform& AiMovement::Moved() const { return Owner() ? Owner()->GetTransform() : GetTransform(); }

engine::Routine AiMovement::TraverseOffMeshLink(engine::OffMeshLink* link, Vector3 endPosition) {
  if (auto* node = dynamic_cast<PathFinding::PathLinkNode*>(link); node && node->Path()) {
    AnimationsController* animations = nullptr;
    if (Owner()) Owner()->TryGetModule(animations);
    // Controller and installer are held through Refs because either may disappear while the
    // routine is suspended.
    engine::Ref<AnimationsController> animationsRef(animations);
    engine::Ref<AnimationInstaller> installer(node->AnimationInstaller());
    if (installer && animations) installer->BeginValue(*animations);
    float duration = MoveOnPath(*node->Path());
    // The timer and the tween need not finish in the same frame, so the routine then polls until
    // the tween is no longer alive; only after that is the installer stopped.
    co_await engine::Wait::Seconds(duration);
    while (_moveTween.IsAlive()) co_await engine::Wait::NextFrame();
    if (installer && animationsRef) installer->StopValue(*animationsRef);
  } else if (dynamic_cast<PathFinding::ToPointLinkNode*>(link)) {
    float duration = SmoothMoveToPoint(endPosition, nullptr);
    co_await engine::Wait::Seconds(duration);
    while (_moveTween.IsAlive()) co_await engine::Wait::NextFrame();
  }
}

}  // namespace Game::Scripts::Runtime::Characters
