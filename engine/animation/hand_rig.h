// A hand rig: two arms, each a two-bone chain from a shoulder to a hand, reaching for its
// target by the rig weight (0: the hand hangs at its rest point, 1: it is at the target).
// After all per-frame updates the rig solves each arm and places the arm's bone objects, when
// it has them, so a renderer on each draws the arm: a bone object sits at the middle of its
// bone, looks along it (its z axis) and is stretched to the bone's length along z.
//
// The solve keeps both bone lengths: a goal out of reach straightens the arm toward it; a goal
// closer than the two lengths bends the elbow toward the bend direction (in the shoulder's
// space), so elbows of a character seen from the side fold down and back as people's do.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/game_object.h"

namespace engine {

struct TwoBonePose {
  Vector3 elbow;
  Vector3 hand;
};

// The elbow and hand of a chain rooted at root with the given bone lengths, reaching for goal.
TwoBonePose SolveTwoBone(const Vector3& root, const Vector3& goal, float upperLength, float lowerLength,
                         const Vector3& bendDirection);

struct HandChain {
  Ref<GameObject> shoulder;
  Ref<GameObject> target;  // what the hand reaches for at full weight; none: it stays at rest
  Ref<GameObject> upperBone;
  Ref<GameObject> lowerBone;
  Ref<GameObject> hand;
  Vector3 restOffset{0, -0.55f, 0};  // the hand's rest point, in the shoulder's space
  Vector3 bendDirection{0, -1, -1};  // in the shoulder's space: elbows fold down and back
  float upperLength = 0.3f;
  float lowerLength = 0.3f;

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("shoulder", &HandChain::shoulder).Add("target", &HandChain::target);
    f.Add("upperBone", &HandChain::upperBone).Add("lowerBone", &HandChain::lowerBone).Add("hand", &HandChain::hand);
    f.Add("restOffset", &HandChain::restOffset).Add("bendDirection", &HandChain::bendDirection);
    f.Add("upperLength", &HandChain::upperLength).Add("lowerLength", &HandChain::lowerLength);
  }
};

class HandRig : public Component {
 public:
  HandChain left;
  HandChain right;

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("weight", &HandRig::_weight).Add("left", &HandRig::left).Add("right", &HandRig::right);
  }

  float Weight() const { return _weight; }
  // Clamped to 0..1.
  void SetWeight(float weight);
  // The last solve of each arm (zero before the first, or without a shoulder).
  const TwoBonePose& LeftPose() const { return _leftPose; }
  const TwoBonePose& RightPose() const { return _rightPose; }
  // Solves both arms now and places their bones.
  void Solve();

 protected:
  // After the game's per-frame updates have moved the targets.
  int ExecutionOrder() const override { return 900; }
  void LateUpdate() override { Solve(); }

 private:
  float _weight = 0;
  TwoBonePose _leftPose;
  TwoBonePose _rightPose;
};

}  // namespace engine
