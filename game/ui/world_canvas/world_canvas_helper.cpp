/*
 * Lends out pooled UI instances and moves them with their targets. Link makes a template's pool on
 * first use, takes an element, puts it under its priority layer, records it in _linkDatas and
 * places it once. LateUpdate repeats the placing until ReturnToPool drops the record and releases
 * the element. The record is keyed by instance and holds the template, which leads back to the
 * right pool. Awake has to run before widgets are requested through Instance() or IWorldCanvas.
 */
#include "game/ui/world_canvas/world_canvas_helper.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/statics.h"
#include "engine/type_registration.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/world_canvas/priority_linker.h"

namespace Game::Scripts::Runtime::UI {

ENGINE_REGISTER_TYPE(PriorityLinker, "PriorityLinker");
ENGINE_REGISTER_TYPE(WorldCanvasHelper, "WorldCanvasHelper");

namespace {
struct LastCanvas {
  engine::Ref<WorldCanvasHelper> instance;
};

// The instance takes its target's world position and, as local scale, its world scale.
void Glue(engine::GameObject* instance, const engine::GameObject* target) {
  engine::Transform& t = instance->GetTransform();
  t.SetPosition(target->GetTransform().Position());
  // The canvas's own scale still multiplies this, as layers have local scale 1: a canvas at 0.01
  // and a target at 2 draw the instance at 0.02.
  t.SetLocalScale(target->GetTransform().LossyScale());
}

void ResetPlacement(engine::GameObject* object) {
  engine::Transform& t = object->GetTransform();
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalRotation(engine::Quaternion::Identity());
  t.SetLocalScale({1, 1, 1});
}
}  // namespace

WorldCanvasHelper* WorldCanvasHelper::Instance() { return engine::StaticState<LastCanvas>().instance.Get(); }

void WorldCanvasHelper::Awake() {
  engine::StaticState<LastCanvas>().instance = engine::Ref<WorldCanvasHelper>(this);
  IWorldCanvas::SetCurrent(this);
}

void WorldCanvasHelper::OnDestroy() {
  // A canvas created later may have taken over, and the older one's end must not clear it.
  if (IWorldCanvas::Current() == this) IWorldCanvas::SetCurrent(nullptr);
}

void WorldCanvasHelper::EnsurePoolsParent() {
  // Start and Link both call this, since a widget can be requested before Start; once the parent
  // exists the call does nothing.
  if (_poolsParent) return;
  engine::GameObject* parent = engine::GameObject::Create("PoolsParent", GetGameObject());
  ResetPlacement(parent);
  _poolsParent = engine::Ref<engine::GameObject>(parent);
}

engine::GameObject* WorldCanvasHelper::Link(engine::GameObject* uiTemplate, engine::Transform* target,
                                            std::type_index type) {
  if (engine::IsMissing(uiTemplate)) throw engine::ArgumentException("The world canvas template is missing.");
  EnsurePoolsParent();
  std::unique_ptr<Pool>* pool = _pools.TryGet(uiTemplate);
  if (!pool) {
    // The pool deals in components, so the template's first one stands for the whole object. A
    // template without components cannot be pooled.
    engine::Component* source = uiTemplate->Components().empty() ? nullptr : uiTemplate->Components().front().get();
    if (!source) throw engine::ArgumentException("The world canvas template " + uiTemplate->Name() + " has no component.");
    _pools.Add(uiTemplate, std::make_unique<Pool>(source, _poolsParent.Get()));
    pool = _pools.TryGet(uiTemplate);
  }
  engine::Component* element = (*pool)->Get();
  engine::GameObject* instance = element->GetGameObject();
  auto* linker = uiTemplate->GetComponent<PriorityLinker>();
  // Leaves the pools' parent for its layer; a template without a linker goes to layer 0.
  instance->SetParent(GetPriorityParent(linker ? linker->Priority() : 0));
  // Placed from now on by its Transform: the rectangle takes those moves in.
  if (auto* rect = instance->GetComponent<engine::ui::RectTransform>()) rect->Synchronise();
  LinkData link;
  link.templateObject = uiTemplate;
  link.type = type;
  // A null target is allowed: the instance is linked and can be returned, but Glue never moves it.
  link.target = engine::Ref<engine::GameObject>(target ? target->Owner() : nullptr);
  link.linkObject = engine::Ref<engine::GameObject>(instance);
  link.pooled = engine::Ref<engine::Component>(element);
  _linkDatas.Set(instance, link);
  // At its target from the start: a frame may be drawn before the next after-update call (the
  // first frame of a level), and the front-end keeps widgets apart from where they are drawn.
  if (engine::GameObject* t = link.target.Get()) Glue(instance, t);
  return instance;
}

void WorldCanvasHelper::ReturnToPool(engine::GameObject* linkObject) {
  // Returning the same instance twice ends here the second time, so its element is not released
  // twice.
  LinkData* link = linkObject ? _linkDatas.TryGet(linkObject) : nullptr;
  if (!link) {
    engine::Log::Error(fmt::format("Cant find {} in linked data!", linkObject ? linkObject->Name() : "null"), this);
    return;
  }
  std::unique_ptr<Pool>* pool = _pools.TryGet(link->templateObject);
  if (!pool) {
    engine::Log::Error(fmt::format("Cant find {} in pools!", link->templateObject->Name()), this);
    return;
  }
  // Read before Remove, because link points into the record that Remove deletes.
  engine::Component* element = link->pooled.Get();
  _linkDatas.Remove(linkObject);
  // An element that no longer exists is not released, though its record is gone by now.
  if (element) (*pool)->Release(element);
}

engine::GameObject* WorldCanvasHelper::GetPriorityParent(std::int32_t priority) {
  // A layer whose object has been lost is created again under the same number.
  if (engine::Ref<engine::GameObject>* layer = _priorities.TryGet(priority); layer && *layer) return layer->Get();
  engine::GameObject* layer = engine::GameObject::Create(fmt::format("Priority{0}", priority), GetGameObject());
  ResetPlacement(layer);
  // Stored before the loop below, which looks up every sorted priority with At and so needs an
  // entry for each.
  _priorities.Set(priority, engine::Ref<engine::GameObject>(layer));
  // A layer made again already has its number in the list, which holds each priority once.
  if (std::find(_sortedPriorities.begin(), _sortedPriorities.end(), priority) == _sortedPriorities.end()) {
    _sortedPriorities.push_back(priority);
    std::sort(_sortedPriorities.begin(), _sortedPriorities.end());
  }
  for (std::int32_t p : _sortedPriorities)
    if (engine::GameObject* o = _priorities.At(p).Get()) o->SetSiblingIndex(p);
  return layer;
}

void WorldCanvasHelper::LateUpdate() {
  for (auto entry : _linkDatas) {
    LinkData& link = entry.second;
    engine::GameObject* target = link.target.Get();
    engine::GameObject* instance = link.linkObject.Get();
    // When the target is gone the instance keeps its last place and stays linked until
    // ReturnToPool is called.
    if (target && instance) Glue(instance, target);
  }
}

}  // namespace Game::Scripts::Runtime::UI
