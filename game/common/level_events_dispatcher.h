// Binds the scene manager's model interface for the lifetime of a level: while enabled, the
// level workflow's loads and completions are raised as the model's events. Runs before the
// level's other components (execution order -1), so they can rely on the relay at enable.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "game/common/model_interfaces.h"

namespace Game::Scripts::Runtime {

class LevelEventsDispatcher : public engine::Component {
 public:
  static constexpr int EXECUTION_ORDER = -1;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_sceneManagerModel", &LevelEventsDispatcher::_sceneManagerModel);
  }

  int ExecutionOrder() const override { return EXECUTION_ORDER; }
  corvane::MVVM::Runtime::SceneManagerModelInterface& SceneManagerModel() { return _sceneManagerModel; }

 protected:
  void OnEnable() override { _sceneManagerModel.BindEvents(); }
  void OnDisable() override { _sceneManagerModel.UnbindEvents(); }

 private:
  corvane::MVVM::Runtime::SceneManagerModelInterface _sceneManagerModel;
};

}  // namespace Game::Scripts::Runtime
