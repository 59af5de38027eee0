/*
 * Keeps one shared base object in engine static state and hangs the pool parents under it. Both
 * other functions go through BaseParent(), which creates the object on demand, so callers need no
 * set-up step.
 */
#include "pooling/pool_parent_provider.h"

#include "engine/statics.h"

namespace corvane::Pooling::Runtime {
namespace {
struct Base {
  engine::Ref<engine::GameObject> parent;
};
engine::Ref<engine::GameObject>& BaseRef() { return engine::StaticState<Base>().parent; }
}  // namespace

engine::GameObject* PoolParentProvider::BaseParent() {
  if (!BaseRef()) {
    engine::GameObject* base = engine::GameObject::Create(BASE_PARENT_NAME);
    engine::GameObject::DontDestroyOnLoad(base);
    BaseRef() = engine::Ref<engine::GameObject>(base);
  }
  return BaseRef().Get();
}

engine::GameObject* PoolParentProvider::GetParent(const std::string& poolItemName) {
  return engine::GameObject::Create(poolItemName + "_pool", BaseParent());
}

void PoolParentProvider::RegisterParent(engine::GameObject* parent) {
  // Tested before BaseParent() runs, so a rejected call does not create the base object as a side
  // effect.
  if (engine::IsMissing(parent)) throw engine::ArgumentException("RegisterParent: the parent is missing.");
  parent->SetParent(BaseParent());
}

}  // namespace corvane::Pooling::Runtime
