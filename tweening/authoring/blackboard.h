// The blackboard of a runner: values that authored modules take at each run, so one tween
// description can animate different objects. A module field is bound to a blackboard field
// by name in the module's field declaration (modules/blackboard_binding.h); the names are
// resolved once per runner (TweenModulesCache) and the values copied at each run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/gradient.h"
#include "engine/physics/physics_body.h"
#include "engine/render/renderer.h"
#include "engine/splines/spline_path.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "tweening/modules/blackboard_binding.h"
#include "tweening/modules/module_enums.h"
#include "tweening/modules/tween_module_types.h"

namespace corvane::Tweening::Runtime {

class Blackboard {
 public:
  // One field of the blackboard, as bindings find it.
  struct Field {
    std::string name;
    std::type_index type = typeid(void);
    bool isReference = false;
    std::function<BlackboardFieldValue(const Blackboard&)> read;
  };

  // A resolved binding of a module type.
  struct BlackboardUsage {
    const BindBlackboardFieldAttribute* attribute = nullptr;
    const Field* blackboardField = nullptr;
    std::int32_t blackboardFieldIndex = -1;
  };

  engine::Ref<engine::Object> anyObject1, anyObject2, anyObject3, anyObject4;
  engine::Ref<engine::Object> link;
  engine::Ref<engine::GameObject> transformTarget;
  engine::Ref<engine::PhysicsBody> rigidbodyTarget;
  engine::Ref<engine::ui::Graphic> graphicTarget;
  engine::Ref<engine::ui::CanvasGroup> canvasGroupTarget;
  engine::Ref<engine::Renderer> rendererTarget;
  engine::Ref<engine::SplinePath> path;
  std::int32_t materialIndex = 0;
  std::string propertyPath = "_Color";
  Space space = Space::Self;
  engine::Vector3 scale = engine::Vector3::One();
  float alpha = 1;
  engine::Vector3 position;
  engine::Color color = engine::Color::White();
  engine::Gradient gradient;
  bool useSlerp = false;
  engine::Vector3 eulerAngles;
  engine::Ref<engine::GameObject> positionSource;
  engine::Ref<engine::GameObject> rotationSource;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("anyObject1", &Blackboard::anyObject1);
    f.Add("anyObject2", &Blackboard::anyObject2);
    f.Add("anyObject3", &Blackboard::anyObject3);
    f.Add("anyObject4", &Blackboard::anyObject4);
    f.Add("link", &Blackboard::link);
    f.Add("transformTarget", &Blackboard::transformTarget);
    f.Add("rigidbodyTarget", &Blackboard::rigidbodyTarget);
    f.Add("graphicTarget", &Blackboard::graphicTarget);
    f.Add("canvasGroupTarget", &Blackboard::canvasGroupTarget);
    f.Add("rendererTarget", &Blackboard::rendererTarget);
    f.Add("path", &Blackboard::path);
    f.Add("materialIndex", &Blackboard::materialIndex);
    f.Add("propertyPath", &Blackboard::propertyPath);
    f.Add("space", &Blackboard::space);
    f.Add("scale", &Blackboard::scale);
    f.Add("alpha", &Blackboard::alpha);
    f.Add("position", &Blackboard::position);
    f.Add("color", &Blackboard::color);
    f.Add("gradient", &Blackboard::gradient);
    f.Add("useSlerp", &Blackboard::useSlerp);
    f.Add("eulerAngles", &Blackboard::eulerAngles);
    f.Add("positionSource", &Blackboard::positionSource);
    f.Add("rotationSource", &Blackboard::rotationSource);
  }

  // Start-up hook of the types-loaded phase (also run on first use): fills blackboardFields.
  static void CacheFields();
  // The blackboard's fields in declared order.
  static const std::vector<Field>& blackboardFields();
  static const Field* FindField(const std::string& name);

  // The bindings of a module type whose blackboard field exists (and fits the module field).
  // A binding to a missing field is logged as an error and skipped.
  static std::vector<BlackboardUsage> GetUsages(const TweenModuleType& type);
  static std::vector<BlackboardUsage> GetUsages(const std::vector<const TweenModuleType*>& types);

  // The current value of a field of this blackboard.
  BlackboardFieldValue Read(const Field& field) const { return field.read(*this); }
};

}  // namespace corvane::Tweening::Runtime
