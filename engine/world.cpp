/*
 * Keeps the ordered list of components, drives it through the phases of a frame, and holds the
 * scene records. A component enters through Join, waits in _joining, and is merged by ProcessJoins
 * into _components, which CallAll walks in the fixed, update and after-update phases. Removal
 * waits for Compact at the end of Step, and only then is the graveyard emptied, so the raw
 * pointers in the lists stay usable during the frame. Scenes are passed around as integer handles
 * and looked up in _scenes; removed records move to _unloaded.
 */
#include "engine/world.h"

#include <algorithm>
#include <iterator>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {
namespace {
World* g_current = nullptr;

bool RunsBefore(const Component* a, const Component* b);
}  // namespace

// Worlds nest like a stack: the newest is current and the destructor puts the previous one back,
// so they must be destroyed in reverse order of creation.
World::World() : _previous(g_current) { g_current = this; }

World::~World() {
  // Keeps RemoveScene from announcing a new active scene during teardown.
  _tearingDown = true;
  for (auto& scene : _scenes) DestroySceneObjects(Scene(scene->handle));
  _operations.clear();
  _graveyard.clear();
  _components.clear();
  _joining.clear();
  _scenes.clear();
  // Restored last, so hooks run by the destruction above still reach this world through Current().
  g_current = _previous;
}

World& World::Current() {
  if (!g_current) throw InvalidOperationException("No world is running.");
  return *g_current;
}
World* World::TryCurrent() { return g_current; }

namespace {
bool RunsBefore(const Component* a, const Component* b) {
  int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
  if (oa != ob) return oa < ob;
  return a->CreationSequence() < b->CreationSequence();
}

// Logs a std::exception against its component and returns, so one failing hook does not keep the
// following components from their calls. Other thrown types pass through.
template <class F>
void Guarded(Component* c, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(e, c);
  }
}
}  // namespace

void World::Join(Component* c) {
  // The flag keeps a component from standing in _joining twice. It is cleared when ProcessJoins
  // takes the batch or Compact drops the entry.
  if (c->_queued) return;
  c->_queued = true;
  _joining.push_back(c);
}

// Each round sorts the batch, merges it into _components, and only then runs the Starts, so the
// whole batch is listed before its first Start.
void World::ProcessJoins() {
  while (!_joining.empty()) {
    // Starts below may queue more components; they are taken in the next round.
    _joinBatch.clear();
    _joinBatch.swap(_joining);
    for (Component* c : _joinBatch) c->_queued = false;
    // Creation sequences are unique, so the order is total and an unstable sort (which needs
    // no buffer) gives the stable result.
    std::sort(_joinBatch.begin(), _joinBatch.end(), RunsBefore);
    std::size_t mid = _components.size();
    for (Component* c : _joinBatch) {
      // Skips components switched off since they were queued, and those switched off and on again
      // within a frame, which are still listed because Compact has not run.
      if (!c->_live || c->_joined) continue;
      c->_joined = true;
      _components.push_back(c);
    }
    if (_components.size() > mid) {
      // Both halves are already sorted, so one linear merge is enough: orders 0, 5 joined by 3
      // give 0, 3, 5. The swap keeps both buffers' capacity for reuse.
      _mergeBuffer.clear();
      std::merge(_components.begin(), _components.begin() + static_cast<std::ptrdiff_t>(mid),
                 _components.begin() + static_cast<std::ptrdiff_t>(mid), _components.end(),
                 std::back_inserter(_mergeBuffer), RunsBefore);
      _components.swap(_mergeBuffer);
    }
    for (Component* c : _joinBatch) {
      // Liveness is tested again because an earlier Start in the batch may have switched this
      // component off. _started is set before the call, so a Start that throws is not repeated.
      if (c->_live && !c->_started) {
        c->_started = true;
        Guarded(c, [c] { c->Start(); });
      }
    }
  }
}

void World::CallAll(void (*call)(Component*)) {
  std::size_t n = _components.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = _components[i];
    // Tested at the moment of the call, so a component destroyed by an earlier one is passed over.
    // One that is listed but has not had its Start waits as well.
    if (c->_live && c->_started) Guarded(c, [&] { call(c); });
  }
}

// Clearing _joined and _queued lets a component that was only switched off join again later.
// Entries being destroyed must leave both lists here, before Step frees their memory.
void World::Compact() {
  std::erase_if(_components, [](Component* c) {
    if (c->_live && !c->_destroying) return false;
    c->_joined = false;
    return true;
  });
  std::erase_if(_joining, [](Component* c) {
    if (!c->_destroying) return false;
    c->_queued = false;
    return true;
  });
}

void World::AdvanceOperations() {
  // Fixing the count gives each waiting operation one turn per frame; those enqueued meanwhile,
  // and unfinished ones put back at the end, wait for the next. An operation that throws has
  // already been popped and is dropped.
  std::size_t n = _operations.size();
  for (std::size_t i = 0; i < n && !_operations.empty(); ++i) {
    AsyncOperationPtr op = _operations.front();
    _operations.pop_front();
    try {
      if (!op->Advance() && !op->IsDone()) _operations.push_back(op);
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

void World::Step(float unscaledDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  _time.frameCount++;
  _time.unscaledDeltaTime = unscaledDelta;
  _time.deltaTime = unscaledDelta * _time.timeScale;
  _time.realTime += unscaledDelta;
  _time.unscaledTime += unscaledDelta;
  _time.gameTime += _time.deltaTime;

  _phase = FramePhase::Input;
  onInputSample.Invoke();

  ProcessJoins();

  _phase = FramePhase::FixedUpdate;
  // With a fixed step of 0.02, a scaled delta of 0.05 runs two steps and carries about 0.01 into
  // the next frame.
  _time.fixedAccumulator += _time.deltaTime;
  int steps = 0;
  while (_time.fixedAccumulator >= _time.fixedDeltaTime && _time.fixedDeltaTime > 0) {
    // Once the allowed number of steps has run, the remaining backlog is discarded, so a long
    // stall does not burden the following frames.
    if (steps++ >= _time.maxFixedStepsPerFrame) {
      _time.fixedAccumulator = 0;
      break;
    }
    _time.inFixedStep = true;
    _time.fixedTime += _time.fixedDeltaTime;
    CallAll([](Component* c) { c->FixedUpdate(); });
    _routines.ResumeFixedStep();
    onPhysicsStep.Invoke();
    _time.inFixedStep = false;
    _time.fixedAccumulator -= _time.fixedDeltaTime;
  }

  _phase = FramePhase::Update;
  CallAll([](Component* c) { c->Update(); });

  _phase = FramePhase::Routines;
  _routines.ResumeAfterUpdate();
  AdvanceOperations();

  _phase = FramePhase::LateUpdate;
  CallAll([](Component* c) { c->LateUpdate(); });

  _phase = FramePhase::Draw;
  onDraw.Invoke();

  _phase = FramePhase::EndOfFrame;
  _routines.ResumeEndOfFrame();

  _phase = FramePhase::Idle;
  _routines.Compact();
  Compact();
  _graveyard.clear();
}

// Walks a copy, so hooks cannot disturb the iteration. Unlike CallAll, it also reaches live
// components whose Start has not run.
void World::SendFocus(bool focused) {
  for (Component* c : std::vector<Component*>(_components))
    if (c->_live) Guarded(c, [&] { c->OnApplicationFocus(focused); });
}
void World::SendPause(bool paused) {
  for (Component* c : std::vector<Component*>(_components))
    if (c->_live) Guarded(c, [&] { c->OnApplicationPause(paused); });
}
void World::SendQuit() {
  for (Component* c : std::vector<Component*>(_components))
    if (c->_live) Guarded(c, [&] { c->OnApplicationQuit(); });
}

void World::SendTrigger(GameObject* target, int kind, Collider* other) {
  if (!target || target->IsDestroyed()) return;
  // A stack of snapshots in one recycled buffer: a hook may raise triggers itself.
  std::size_t base = _triggerTargets.size();
  for (auto& c : target->Components())
    if (c->_live) _triggerTargets.push_back(c.get());
  std::size_t end = _triggerTargets.size();
  // Indexes rather than iterators, because a nested call may grow the buffer and move it. If this
  // call holds entries 0..2, a nested one appends from 3 and cuts back to 3 before returning.
  for (std::size_t i = base; i < end; ++i) {
    Component* c = _triggerTargets[i];
    if (!c->_live) continue;
    Guarded(c, [&] {
      if (kind == 0)
        c->OnTriggerEnter(other);
      else if (kind == 1)
        c->OnTriggerStay(other);
      else
        c->OnTriggerExit(other);
    });
  }
  _triggerTargets.resize(base);
}

// Scenes

Scene World::CreateScene(const std::string& name, const std::string& path, int buildIndex) {
  auto data = std::make_unique<SceneData>();
  // Handles count up from 1, which leaves 0 free to mean no scene.
  data->handle = _nextSceneHandle++;
  data->name = name;
  data->path = path.empty() ? name : path;
  data->buildIndex = buildIndex;
  data->loaded = true;
  Scene s(data->handle);
  _scenes.push_back(std::move(data));
  return s;
}

Scene World::EnsureActiveScene() {
  if (FindScene(_activeScene)) return Scene(_activeScene);
  Scene untitled = CreateScene("Untitled");
  SetActiveScene(untitled);
  return untitled;
}

Scene World::PersistentScene() {
  if (_persistentScene == 0) {
    auto data = std::make_unique<SceneData>();
    data->handle = _nextSceneHandle++;
    data->name = "DontDestroyOnLoad";
    data->path = data->name;
    data->loaded = true;
    data->persistent = true;
    _persistentScene = data->handle;
    _scenes.push_back(std::move(data));
  }
  return Scene(_persistentScene);
}

SceneData* World::FindScene(int handle) {
  for (auto& s : _scenes)
    if (s->handle == handle) return s.get();
  return nullptr;
}

std::vector<Scene> World::LoadedScenes() const {
  std::vector<Scene> out;
  for (auto& s : _scenes)
    if (!s->persistent && s->loaded) out.emplace_back(s->handle);
  return out;
}

bool World::SetActiveScene(Scene scene) { return SetActiveScene(scene, Scene(_activeScene)); }

bool World::SetActiveScene(Scene scene, Scene previous) {
  SceneData* data = FindScene(scene.Handle());
  if (!data || !data->loaded || data->persistent) return false;
  if (_activeScene == scene.Handle()) return true;
  // Stored before the event, so listeners asking for the active scene get the new one.
  _activeScene = scene.Handle();
  activeSceneChanged.Invoke(previous, scene);
  return true;
}

void World::ActivateRoots(Scene scene) {
  SceneData* data = FindScene(scene.Handle());
  if (!data) return;
  // One batch for the whole scene, so execution order holds across its root objects.
  std::size_t batch = GameObject::BeginActivation();
  for (auto& r : data->roots)
    if (!r->IsDestroyed()) r->MarkActiveInHierarchy(true);
  GameObject::RefreshActivation(batch);
}

void World::DestroySceneObjects(Scene scene) {
  SceneData* data = FindScene(scene.Handle());
  if (!data) return;
  // Roots are copied out first because destruction can change data->roots. The IsDestroyed test
  // covers a root already destroyed by another root's hooks.
  std::vector<GameObject*> roots;
  for (auto& r : data->roots) roots.push_back(r.get());
  for (GameObject* r : roots)
    if (!r->IsDestroyed()) GameObject::Destroy(r);
}

const SceneData* World::FindSceneRecord(int handle) const {
  for (auto& s : _scenes)
    if (s->handle == handle) return s.get();
  for (auto& s : _unloaded)
    if (s->handle == handle) return s.get();
  return nullptr;
}

void World::RemoveScene(Scene scene, bool notify) {
  SceneData* data = FindScene(scene.Handle());
  if (!data) return;
  DestroySceneObjects(scene);
  data->loaded = false;
  // Searched only after the objects are destroyed, since hooks may add scenes and invalidate an
  // earlier iterator; data itself stays put behind its unique_ptr.
  auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == data; });
  _unloaded.push_back(std::move(*it));
  _scenes.erase(it);
  if (_activeScene == scene.Handle()) {
    _activeScene = 0;
    for (auto& s : _scenes)
      if (!s->persistent && s->loaded) {
        _activeScene = s->handle;
        break;
      }
    if (notify && !_tearingDown) activeSceneChanged.Invoke(scene, Scene(_activeScene));
  }
}

}  // namespace engine
