/*
 * Connects game events to the analytics client. Init hooks the client's initialisation and keeps a
 * reader for the level number, while OnEnable and OnDisable attach and detach the game event
 * handlers. Those handlers send directly; only actions given to SendOrWaitInit pass through the
 * queue that OnPeltaInited empties.
 */
#include "game/integrations/analytics_manager.h"

#include "core/common/string_ext.h"
#include "engine/log.h"
#include "engine/platform/analytics.h"
#include "engine/type_registration.h"
#include "game/integrations/integration_manager.h"

namespace Game::Scripts::Integrations {

void AnalyticsManager::Init(IntegrationManager* root) {
  // Subscribing covers an initialisation still to come, and the check at the end of Init covers
  // one that has already happened. Running OnPeltaInited twice does no harm, as the second run
  // finds whatever queue is left and the flag already set.
  engine::Analytics::Initialized().Add<&AnalyticsManager::OnPeltaInited>(this);
  _subscribedInit = true;
  engine::Ref<IntegrationManager> manager(root);
  // Read at each call, so the level is the current one; the ref makes it 0 once the manager is
  // destroyed.
  _levelNumber = [manager] { return manager ? manager->LevelNumber() : 0; };
  if (engine::Analytics::IsInitialized()) OnPeltaInited();
}

void AnalyticsManager::OnDestroy() {
  // Init may never have run, in which case there is no subscription to remove.
  if (_subscribedInit) engine::Analytics::Initialized().Remove<&AnalyticsManager::OnPeltaInited>(this);
  _subscribedInit = false;
}

void AnalyticsManager::OnPeltaInited() {
  // Set before the queue is emptied, so an action that itself calls SendOrWaitInit gets its own
  // action run at once instead of queued.
  _isPeltaInited = true;
  while (!_waitInitPelta.empty()) {
    // Moved out and popped before the call, so the vector is consistent while the action runs.
    // Actions queued as A, B, C run as C, B, A.
    engine::Action action = std::move(_waitInitPelta.back());
    _waitInitPelta.pop_back();
    action();
  }
}

void AnalyticsManager::SendOrWaitInit(engine::Action action) {
  if (_isPeltaInited)
    action();
  else
    _waitInitPelta.push_back(std::move(action));
}

// Event handles without a reference are skipped, and OnDisable makes the same tests so that each
// Add has its matching Remove.
void AnalyticsManager::OnEnable() {
  if (_mainMenuLoadedEvent.HasReference())
    _mainMenuLoadedEvent.Invoked().Add<&AnalyticsManager::OnMainMenuLoaded>(this);
  if (_sceneManagerModel.AfterLevelLoaded.HasReference())
    _sceneManagerModel.AfterLevelLoaded.Invoked().Add<&AnalyticsManager::OnLevelLoaded>(this);
  if (_tutorialInterface.TutorialStart.HasReference())
    _tutorialInterface.TutorialStart.GenericInvoked().Add<&AnalyticsManager::OnTutorialStart>(this);
  if (_tutorialInterface.TutorialComplete.HasReference())
    _tutorialInterface.TutorialComplete.Invoked().Add<&AnalyticsManager::OnTutorialComplete>(this);
}

void AnalyticsManager::OnDisable() {
  if (_mainMenuLoadedEvent.HasReference())
    _mainMenuLoadedEvent.Invoked().Remove<&AnalyticsManager::OnMainMenuLoaded>(this);
  if (_sceneManagerModel.AfterLevelLoaded.HasReference())
    _sceneManagerModel.AfterLevelLoaded.Invoked().Remove<&AnalyticsManager::OnLevelLoaded>(this);
  if (_tutorialInterface.TutorialStart.HasReference())
    _tutorialInterface.TutorialStart.GenericInvoked().Remove<&AnalyticsManager::OnTutorialStart>(this);
  if (_tutorialInterface.TutorialComplete.HasReference())
    _tutorialInterface.TutorialComplete.Invoked().Remove<&AnalyticsManager::OnTutorialComplete>(this);
}

void AnalyticsManager::OnMainMenuLoaded() { engine::Analytics::Send(MAIN_MENU_LOADED); }

void AnalyticsManager::OnLevelLoaded() {
  // Nothing in this class clears the flag, so a second level load on the same instance logs an
  // error and sends neither event.
  if (_levelStarted) {
    engine::Log::Error("Can't send level start event, level already started.");
    return;
  }
  _levelStarted = true;
  // Falls back to 0 when the level loads before Init has supplied the reader.
  std::int32_t level = _levelNumber ? _levelNumber() : 0;
  engine::Analytics::Send(GAMEPLAY_STARTED);
  engine::Analytics::Send(LEVEL_STARTED, {{"level", level}});
  IntegrationManager::Log(corvane::Common::Runtime::StringExt::Yellow("LEVEL START EVENT"));
}

void AnalyticsManager::OnTutorialStart(const std::int32_t& step) {
  engine::Analytics::Send(TUTORIAL_STEP_STARTED, {{"step", step}});
}

void AnalyticsManager::OnTutorialComplete() { engine::Analytics::Send(TUTORIAL_STEP_COMPLETED); }

ENGINE_REGISTER_TYPE(AnalyticsManager, "AnalyticsManager");

}  // namespace Game::Scripts::Integrations
