// Components: behaviour attached to a scene object, called by the frame loop. Lifecycle:
// Awake (created, first time active), OnEnable, Start (before its first per-frame call),
// Update / FixedUpdate / LateUpdate, OnDisable, OnDestroy; trigger contacts and application
// focus, pause and quit; hierarchy changes (see GameObject::SetParent). Lower execution orders
// run first (world.h gives the rule).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Routine;
class RoutineHandle;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* GetGameObject() const { return _gameObject; }
  Transform& GetTransform() const;

  // Enabled flag of the component itself; it runs when also active in the hierarchy.
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return _live; }

  // Lower runs earlier. A constant of the component: it is read whenever components are ordered.
  virtual int ExecutionOrder() const { return 0; }

  // Starts a routine that lives as long as this component and its object stay alive and
  // active; refused with an error line when the object is inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;

  std::uint64_t CreationSequence() const { return _sequence; }

 protected:
  friend class GameObject;
  friend class World;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}
  // Hierarchy changes, told to live components only: just before and just after the parent of
  // the component's object (or of one of its ancestors) changes, and after a child of its
  // object was added or removed.
  virtual void OnBeforeTransformParentChanged() {}
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}

 private:
  // Brings the live state (active in hierarchy and enabled) up to date, calling the
  // lifecycle hooks that the change implies.
  void Refresh();
  void DestroyNow();

  GameObject* _gameObject = nullptr;
  std::uint64_t _sequence;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _live = false;
  bool _joined = false;  // in the frame loop's lists
  bool _queued = false;  // waiting to join (at most once in the queue)
  bool _destroying = false;
};

}  // namespace engine
