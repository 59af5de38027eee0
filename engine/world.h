// The world: loaded scenes, the frame loop, time and the routine scheduler.
//
// One frame (Step): sample input; start components that joined since the last frame; run as
// many physics steps as the accumulated scaled time asks (per-step calls, routines waiting for
// a step, then the physics hook: moves and trigger events); per-frame calls; routines waiting
// for the next frame or game time, and pending scene loads; after-update calls; draw; routines
// waiting for the end of the frame; release the memory of destroyed objects.
//
// Execution order: lower orders run first in every per-frame call (equal orders in creation
// order), and in creation (awake), enabling and disabling within one batch of objects that
// become active or inactive together: a scene load, a template copy, an object switched on or
// off. Equal orders there keep the hierarchy walk's order (an object's components as attached,
// then its children). Destruction ignores the order: it walks the hierarchy.
//
// Decisions: destruction takes effect at once (hooks run, references read empty) while the
// memory lives to the end of the frame, so the loop never touches freed objects. A component
// that becomes live during a frame gets Start and its first per-frame call in the next frame.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/async_operation.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace engine {

class Component;
class GameObject;
class Object;

struct SceneData {
  int handle = 0;
  std::string name;
  std::string path;
  int buildIndex = -1;
  bool loaded = false;
  bool persistent = false;
  std::vector<std::unique_ptr<GameObject>> roots;
};

enum class FramePhase { Idle, Input, FixedUpdate, Update, Routines, LateUpdate, Draw, EndOfFrame };

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* TryCurrent();

  // Advances one frame by an unscaled delta in seconds.
  void Step(float unscaledDelta);
  FramePhase Phase() const { return _phase; }
  TimeState& GetTime() { return _time; }
  RoutineScheduler& Routines() { return _routines; }

  // Frame hooks for the layers that are not components (input, physics, drawing).
  Event<> onInputSample;
  Event<> onPhysicsStep;
  Event<> onDraw;

  // Application notifications to every live component.
  void SendFocus(bool focused);
  void SendPause(bool paused);
  void SendQuit();
  bool QuitRequested() const { return _quitRequested; }
  void RequestQuit() { _quitRequested = true; }

  // Scenes.
  Scene CreateScene(const std::string& name, const std::string& path = {}, int buildIndex = -1);
  void DestroySceneObjects(Scene scene);
  // Unloads a scene. When the active scene goes, the next loaded scene becomes active; with
  // notify false the caller announces the change itself (a single load does).
  void RemoveScene(Scene scene, bool notify = true);
  SceneData* FindScene(int handle);
  // Also finds unloaded scenes, whose name and path stay readable.
  const SceneData* FindSceneRecord(int handle) const;
  Scene PersistentScene();
  std::vector<Scene> LoadedScenes() const;  // in load order, the persistent scene excluded
  Scene ActiveScene() const { return Scene(_activeScene); }
  // The active scene, made ("Untitled") when there is none.
  Scene EnsureActiveScene();
  bool SetActiveScene(Scene scene);
  // Announces previous as the scene that was active (for a single load, the unloaded one).
  bool SetActiveScene(Scene scene, Scene previous);
  Event<Scene, Scene> activeSceneChanged;
  // While set, new root objects go to this scene and wait for ActivateScene.
  void BeginBuild(Scene scene) { _buildScenes.push_back(scene.Handle()); }
  void EndBuild() { _buildScenes.pop_back(); }
  bool Building() const { return !_buildScenes.empty(); }
  Scene BuildTarget() const { return _buildScenes.empty() ? ActiveScene() : Scene(_buildScenes.back()); }
  void ActivateRoots(Scene scene);

  // Work that completes over frames, advanced after the per-frame calls.
  void Enqueue(AsyncOperationPtr op) { _operations.push_back(std::move(op)); }

  // Internals of the object model.
  void Join(Component* c);
  void Bury(std::unique_ptr<Object> object) { _graveyard.push_back(std::move(object)); }
  void SendTrigger(GameObject* target, int kind, class Collider* other);
  std::size_t LiveComponentCount() const { return _components.size(); }

 private:
  void ProcessJoins();
  void CallAll(void (*call)(Component*));
  void Compact();
  void AdvanceOperations();

  TimeState _time;
  FramePhase _phase = FramePhase::Idle;
  RoutineScheduler _routines;
  std::vector<Component*> _components;  // sorted by execution order, then creation
  std::vector<Component*> _joining;
  // Recycled buffers, so that steady frames, activation toggles and trigger calls allocate
  // nothing once warm.
  std::vector<Component*> _joinBatch;
  std::vector<Component*> _mergeBuffer;
  std::vector<Component*> _triggerTargets;
  std::vector<std::unique_ptr<Object>> _graveyard;
  std::vector<std::unique_ptr<SceneData>> _scenes;
  std::vector<std::unique_ptr<SceneData>> _unloaded;
  std::deque<AsyncOperationPtr> _operations;
  std::vector<int> _buildScenes;
  int _activeScene = 0;
  int _persistentScene = 0;
  int _nextSceneHandle = 1;
  bool _dirty = false;
  bool _quitRequested = false;
  bool _tearingDown = false;
  World* _previous = nullptr;
};

}  // namespace engine
