/*
 * Poses two arms by two-bone inverse kinematics. For each chain the goal is blended from a rest
 * point in shoulder space towards the target, the elbow and hand positions are solved, and then
 * the bone and hand objects are moved to match. The solver itself works on plain vectors and
 * touches no objects. Both chains share one weight, which is clamped to 0..1 when set.
 */
#include "engine/animation/hand_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/transform.h"
#include "engine/type_registration.h"

namespace engine {

ENGINE_REGISTER_TYPE(HandRig, "HandRig");

namespace {
constexpr float TINY = 1e-5f;

Vector3 AnyPerpendicular(const Vector3& v) {
  Vector3 p = Vector3::Cross(v, Vector3::Up());
  // The cross product vanishes when v is parallel to up, so right is used instead.
  if (p.Magnitude() < TINY) p = Vector3::Cross(v, Vector3::Right());
  return p.Normalized();
}

// Centres the bone between the joints and sets its z scale to their distance, so under an unscaled
// parent a mesh one unit long on z spans the gap. Coinciding joints give no direction, so the old
// rotation is kept.
void PlaceBone(GameObject* bone, const Vector3& from, const Vector3& to) {
  if (!bone) return;
  Transform& t = bone->GetTransform();
  Vector3 along = to - from;
  float length = along.Magnitude();
  t.SetPosition((from + to) * 0.5f);
  if (length > TINY) t.SetRotation(Quaternion::LookRotation(along / length, AnyPerpendicular(along / length)));
  Vector3 s = t.LocalScale();
  t.SetLocalScale({s.x, s.y, length});
}

TwoBonePose SolveChain(const HandChain& chain, float weight) {
  GameObject* shoulder = chain.shoulder.Get();
  // Without a shoulder nothing moves and a default pose is returned. Without a target the goal
  // stays at the rest point whatever the weight.
  if (!shoulder) return {};
  const Transform& st = shoulder->GetTransform();
  Vector3 root = st.Position();
  Vector3 goal = st.TransformPoint(chain.restOffset);
  if (GameObject* target = chain.target.Get()) goal = Vector3::Lerp(goal, target->GetTransform().Position(), weight);
  TwoBonePose pose = SolveTwoBone(root, goal, chain.upperLength, chain.lowerLength, st.TransformDirection(chain.bendDirection));
  PlaceBone(chain.upperBone.Get(), root, pose.elbow);
  PlaceBone(chain.lowerBone.Get(), pose.elbow, pose.hand);
  if (GameObject* hand = chain.hand.Get()) {
    hand->GetTransform().SetPosition(pose.hand);
    if (GameObject* target = chain.target.Get())
      hand->GetTransform().SetRotation(Quaternion::Slerp(st.Rotation(), target->GetTransform().Rotation(), weight));
  }
  return pose;
}
}  // namespace

TwoBonePose SolveTwoBone(const Vector3& root, const Vector3& goal, float upperLength, float lowerLength,
                         const Vector3& bendDirection) {
  // Negative lengths count as 0, which also keeps the clamp's lower bound below or equal to its
  // upper one.
  float a = std::max(upperLength, 0.0f), b = std::max(lowerLength, 0.0f);
  Vector3 toGoal = goal - root;
  float d = toGoal.Magnitude();
  Vector3 axis = d > TINY ? toGoal / d : Vector3::Down();
  // The bend direction without its part along the axis: the plane the elbow folds in.
  Vector3 bend = bendDirection - axis * Vector3::Dot(bendDirection, axis);
  bend = bend.Magnitude() > TINY ? bend.Normalized() : AnyPerpendicular(axis);
  // Lengths 3 and 4 can reach from 1 to 7: a goal at distance 10 leaves the hand at 7 on the same
  // line.
  float reach = std::clamp(d, std::fabs(a - b), a + b);
  // Equal lengths with the goal at the root would divide by zero below; the arm folds back on
  // itself instead.
  if (reach <= TINY) return {root + bend * a, root};
  // Law of cosines: the elbow's distance along the axis and off it.
  float along = (a * a - b * b + reach * reach) / (2 * reach);
  // With a = 3, b = 4 and reach = 5, along is 1.8 and off is 2.4. For a straight arm rounding can
  // push the difference below zero, and the max prevents a NaN.
  float off = std::sqrt(std::max(0.0f, a * a - along * along));
  Vector3 elbow = root + axis * along + bend * off;
  Vector3 hand = root + axis * reach;
  return {elbow, hand};
}

void HandRig::SetWeight(float weight) { _weight = Mathf::Clamp01(weight); }

void HandRig::Solve() {
  _leftPose = SolveChain(left, _weight);
  _rightPose = SolveChain(right, _weight);
}

}  // namespace engine
