// The contract of a scene-manager module: the start-up sequence drives every module listed in
// the "WorldGraph" settings through these four steps, in this order.
#pragma once

#include <set>
#include <string>

#include "engine/asset.h"
#include "engine/routine.h"

namespace corvane::SceneManagement::Runtime {

class ISceneManagerModule {
 public:
  virtual ~ISceneManagerModule() = default;
  virtual void Init() = 0;
  // initiallyLoadedScenesPaths: the scenes that were loaded when the start-up began.
  virtual void BeforeStartScenesLoad(const std::set<std::string>& initiallyLoadedScenesPaths) = 0;
  virtual void AfterAllStartScenesLoaded() = 0;
  virtual void Destruct() = 0;
};

class SceneManagerModuleBase : public engine::Asset, public ISceneManagerModule {
 public:
  void Init() override = 0;
  void BeforeStartScenesLoad(const std::set<std::string>& initiallyLoadedScenesPaths) override = 0;
  void AfterAllStartScenesLoaded() override = 0;
  void Destruct() override = 0;

 protected:
  // Runs routine on the scene manager's persistent engine object.
  static engine::RoutineHandle StartRoutine(engine::Routine routine);
};

}  // namespace corvane::SceneManagement::Runtime
