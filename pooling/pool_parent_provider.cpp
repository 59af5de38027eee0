#include "pooling/pool_parent_provider.h"

#include "engine/statics.h"

namespace corvane::Pooling::Runtime {
namespace {
engine::Ref<engine::GameObject> g_baseParent;

const bool g_reset = [] {
  engine::Statics::OnReset([] { g_baseParent.Reset(); });
  return true;
}();
}  // namespace

engine::GameObject* PoolParentProvider::BaseParent() {
  if (!g_baseParent) {
    engine::GameObject* base = engine::GameObject::Create(BASE_PARENT_NAME);
    engine::GameObject::DontDestroyOnLoad(base);
    g_baseParent = engine::Ref<engine::GameObject>(base);
  }
  return g_baseParent.Get();
}

engine::GameObject* PoolParentProvider::GetParent(const std::string& poolItemName) {
  return engine::GameObject::Create(poolItemName + "_pool", BaseParent());
}

void PoolParentProvider::RegisterParent(engine::GameObject* parent) {
  if (engine::IsMissing(parent)) throw engine::ArgumentException("RegisterParent: the parent is missing.");
  parent->SetParent(BaseParent());
}

}  // namespace corvane::Pooling::Runtime
