// Subsystems: data assets listed in the "SubSystems" settings, initialised in list order
// before the first scene, connected to the persistent updater after it, and torn down when
// the application ends.
#pragma once

#include "engine/asset.h"

namespace corvane::Common::Runtime {

class IUpdater;

class SubSystem : public engine::Asset {
 public:
  virtual void Init() = 0;
  // Gives the subsystem the updater so it can subscribe to its events.
  virtual void SetupRefrences(IUpdater& updater) { (void)updater; }
  virtual void Destory() = 0;
  virtual bool AllowMultiple() const { return false; }
};

}  // namespace corvane::Common::Runtime
