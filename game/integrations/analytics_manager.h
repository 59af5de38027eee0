// Reports the gameplay events to the analytics client: main menu loaded, gameplay and level
// started (once per run, with the level number), tutorial steps started (with their number)
// and completed. The client's initialisation may come before or after Init; actions queued
// with SendOrWaitInit run once it has come, the most recently queued first.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/delegate.h"
#include "engine/fields.h"
#include "game/common/model_interfaces.h"
#include "game/integrations/integration_instance.h"
#include "mvvm/handles/event.h"

namespace Game::Scripts::Integrations {

class AnalyticsManager : public IntegrationInstanceOf<AnalyticsManager> {
 public:
  // The client's event names and parameter keys.
  static constexpr const char* MAIN_MENU_LOADED = "main_menu_loaded";
  static constexpr const char* GAMEPLAY_STARTED = "gameplay_started";
  static constexpr const char* LEVEL_STARTED = "level_started";
  static constexpr const char* TUTORIAL_STEP_STARTED = "tutorial_step_started";
  static constexpr const char* TUTORIAL_STEP_COMPLETED = "tutorial_step_completed";

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_mainMenuLoadedEvent", &AnalyticsManager::_mainMenuLoadedEvent)
        .Add("_sceneManagerModel", &AnalyticsManager::_sceneManagerModel)
        .Add("_tutorialInterface", &AnalyticsManager::_tutorialInterface);
  }

  void Init(IntegrationManager* root) override;
  // Runs action now when the client is initialised, else queues it.
  void SendOrWaitInit(engine::Action action);
  bool LevelStarted() const { return _levelStarted; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnPeltaInited();
  void OnMainMenuLoaded();
  void OnLevelLoaded();
  void OnTutorialStart(const std::int32_t& step);
  void OnTutorialComplete();

  corvane::MVVM::Runtime::Event<> _mainMenuLoadedEvent;
  corvane::MVVM::Runtime::SceneManagerModelInterface _sceneManagerModel;
  corvane::MVVM::Runtime::TutorialInterface _tutorialInterface;
  bool _levelStarted = false;
  std::function<std::int32_t()> _levelNumber;
  bool _isPeltaInited = false;
  std::vector<engine::Action> _waitInitPelta;
  bool _subscribedInit = false;
};

}  // namespace Game::Scripts::Integrations
