// Start-up of the subsystems and the persistent updater that offers them a start event and a
// per-frame event. InitializeSubsystems runs in the before-first-scene phase, SpawnInstance in
// the after-first-scene phase (both registered as start-up hooks).
#pragma once

#include <vector>

#include "core/startup/sub_system.h"
#include "engine/component.h"
#include "engine/event.h"

namespace corvane::Common::Runtime {

class IUpdater {
 public:
  using UpdateCallback = engine::Delegate<void()>;
  using StartCallback = engine::Delegate<void()>;
  virtual ~IUpdater() = default;
  virtual void AddOnUpdate(UpdateCallback callback) = 0;
  virtual void RemoveOnUpdate(const UpdateCallback& callback) = 0;
  virtual void AddOnStart(StartCallback callback) = 0;
  virtual void RemoveOnStart(const StartCallback& callback) = 0;
};

class SubSystemsInitializer {
 public:
  using UpdateCallback = Runtime::IUpdater::UpdateCallback;
  using StartCallback = Runtime::IUpdater::StartCallback;

  class Updater : public engine::Component, public Runtime::IUpdater {
   public:
    void Init();
    void AddOnUpdate(UpdateCallback callback) override { onUpdate.Add(std::move(callback)); }
    void RemoveOnUpdate(const UpdateCallback& callback) override { onUpdate.Remove(callback); }
    void AddOnStart(StartCallback callback) override { onStart.Add(std::move(callback)); }
    void RemoveOnStart(const StartCallback& callback) override { onStart.Remove(callback); }
    const std::vector<engine::Ref<SubSystem>>& SubSystems() const { return _subSystems; }

   protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

   private:
    std::vector<engine::Ref<SubSystem>> _subSystems;
    engine::Event<> onUpdate;
    engine::Event<> onStart;
  };

  // Before-first-scene hook: Init() of every listed subsystem, in order.
  static void InitializeSubsystems();
  // After-first-scene hook: the "subsystems_updater" object.
  static void SpawnInstance();
  // The updater of this run, once spawned.
  static Updater* Instance();
};

}  // namespace corvane::Common::Runtime
