// Animation installers: data assets that set a character's animation up for a crossing of a
// path link (begin when the crossing starts, stop when it ends). The stairs installer raises
// the stairs value for the time of the crossing.
#pragma once

#include "engine/asset.h"
#include "engine/fields.h"

namespace Game::Scripts::Runtime::Characters {

class AnimationsController;

class AnimationInstaller : public engine::Asset {
 public:
  virtual void BeginValue(AnimationsController& animationsController) = 0;
  virtual void StopValue(AnimationsController& animationsController) = 0;
  virtual void Setup(AnimationsController& animationsController) = 0;
};

class StairsAnimationInstaller : public AnimationInstaller {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>&) {}

  void BeginValue(AnimationsController& animationsController) override;
  void StopValue(AnimationsController& animationsController) override;
  void Setup(AnimationsController&) override {}
};

}  // namespace Game::Scripts::Runtime::Characters
