// The world canvas: one world-space canvas that hands out pooled instances of small UI
// templates (price tags, capacity labels, requests, tutorial arrows, full-stack labels,
// pop-ups), keeps each glued to the world object it belongs to, and orders them in layers by
// priority. Instances come from one pool per template object, kept under the child
// "PoolsParent"; handed out, an instance moves under its layer "Priority{n}". After all
// per-frame updates every linked instance takes its target's world position and, as local
// scale, its target's world scale (two transform writes, no allocation). It is the game's
// IWorldCanvas; the one created last is Instance().
#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ordered_map.h"
#include "game/common/world_canvas.h"
#include "pooling/component_pool.h"

namespace Game::Scripts::Runtime::UI {

class WorldCanvasHelper : public engine::Component, public IWorldCanvas {
 public:
  // Early, so that it is the current canvas before the components that ask for widgets when
  // they first become active (execution order governs creation too); it follows in its
  // after-update call, after the per-frame moves of the followed objects.
  static constexpr int EXECUTION_ORDER = -50;

  struct LinkData {
    engine::GameObject* templateObject = nullptr;
    std::type_index type = typeid(engine::Component);
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> linkObject;
    engine::Ref<engine::Component> pooled;  // the element its pool handed out
  };

  int ExecutionOrder() const override { return EXECUTION_ORDER; }
  static WorldCanvasHelper* Instance();

  // An instance of uiTemplate (a T on the template's root) following target.
  template <class T>
  T* GetAndLink(engine::GameObject* uiTemplate, engine::Transform* target) {
    engine::GameObject* instance = Link(uiTemplate, target, typeid(T));
    return instance ? instance->GetComponent<T>() : nullptr;
  }
  engine::GameObject* GetAndLink(engine::GameObject* uiTemplate, engine::Transform* target) override {
    return Link(uiTemplate, target, typeid(engine::Component));
  }
  void ReturnToPool(engine::GameObject* linkObject) override;
  void ReturnToPool(engine::Transform* linkObject) { ReturnToPool(linkObject ? linkObject->Owner() : nullptr); }
  engine::GameObject* GetPriorityParent(std::int32_t priority);

  engine::GameObject* PoolsParent() const { return _poolsParent.Get(); }
  [[nodiscard]] std::size_t LinkCount() const { return _linkDatas.Count(); }
  [[nodiscard]] bool IsLinked(engine::GameObject* instance) const { return _linkDatas.ContainsKey(instance); }

 protected:
  void Awake() override;
  void Start() override { EnsurePoolsParent(); }
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  using Pool = corvane::Pooling::Runtime::ComponentPool<engine::Component>;
  engine::GameObject* Link(engine::GameObject* uiTemplate, engine::Transform* target, std::type_index type);
  void EnsurePoolsParent();

  engine::Ref<engine::GameObject> _poolsParent;
  engine::OrderedMap<engine::GameObject*, std::unique_ptr<Pool>> _pools;
  engine::OrderedMap<engine::GameObject*, LinkData> _linkDatas;
  engine::OrderedMap<std::int32_t, engine::Ref<engine::GameObject>> _priorities;
  std::vector<std::int32_t> _sortedPriorities;
};

}  // namespace Game::Scripts::Runtime::UI
