/*
 * Builds a component pool whose element type is chosen by a serialized name. The name is resolved
 * to a type description, which then selects the component on the template's root; RequirePool()
 * throws until Init() has succeeded.
 */
#include "pooling/universal_pool_object.h"

#include "engine/game_object.h"
#include "engine/type_registration.h"

namespace corvane::Pooling::Runtime {

ENGINE_REGISTER_TYPE(UniversalPoolObject, "UniversalPoolObject");

void UniversalPoolObject::SetSerializedTargetType(std::string name) {
  _serializedTargetType = std::move(name);
  Resolve();
}

void UniversalPoolObject::Resolve() {
  _targetType = FindComponentType(_serializedTargetType);
  // Both are emptied along with the type change, so no entry from the previous target type
  // remains.
  _accepts.clear();
  _convertsTo.clear();
}

void UniversalPoolObject::OnAssetLoaded() { Resolve(); }

void UniversalPoolObject::Init() {
  if (!_elementTemplate) throw engine::NullReferenceException(fmt::format("Pool element template is null! Check {0}.", Id()));
  // Looking the name up again means Init() does not rely on OnAssetLoaded() or the setter having
  // run first.
  Resolve();
  if (!_targetType)
    throw engine::InvalidOperationException(
        fmt::format("Pool target type not found. Serialized type data: {0}", _serializedTargetType));
  engine::Component* component = TemplateComponent(_elementTemplate, *_targetType);
  _pool = std::make_unique<ComponentPool<>>(component, PoolParentProvider::GetParent(component->GetGameObject()->Name()),
                                            _config);
}

ComponentPool<>& UniversalPoolObject::RequirePool() {
  if (!_pool) throw engine::InvalidOperationException(fmt::format("Pool {0} is not initialised.", Id()));
  return *_pool;
}

}  // namespace corvane::Pooling::Runtime
