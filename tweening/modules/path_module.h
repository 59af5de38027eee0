// Moves an object along a spline path: the eased progress is the normalised distance along
// the path (world space); optionally the object looks along the path.
#pragma once

#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/splines/spline_path.h"
#include "tweening/modules/blackboard_binding.h"
#include "tweening/modules/tween_module.h"

namespace corvane::Tweening::Runtime {

class PathModule final : public TweenModule<PathModule> {
 public:
  // The moved object comes from authoring or the blackboard (or SetTarget).
  static PathModule* Get(engine::SplinePath* path, bool alignToDirection);
  void SetTarget(engine::GameObject* target) { _target = target; }

  bool RelativeValues() const override { return false; }
  void OnUpdate(float tweenProgress) override;
  void CopyValuesTo(PathModule& to) const override;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("_alignToDirection", &PathModule::_alignToDirection);
    BindBlackboardField(f, "_target", &PathModule::_target, "transformTarget");
    BindBlackboardField(f, "_path", &PathModule::_path, "path");
  }

 protected:
  void Activate() override {}

 private:
  bool _alignToDirection = false;
  engine::Ref<engine::GameObject> _target;
  engine::Ref<engine::SplinePath> _path;
};

}  // namespace corvane::Tweening::Runtime
