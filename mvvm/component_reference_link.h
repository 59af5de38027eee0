// ComponentReferenceLink: writes a component of its own object into a component property when
// enabled (with auto-reference on), so the property's subscribers learn about it.
#pragma once

#include "engine/component.h"
#include "mvvm/handles/property.h"

namespace corvane::Core::Runtime {

class ComponentReferenceLink : public engine::Component {
 public:

  void SetReference();

  engine::Component* Target() const { return _target.Get(); }
  void SetTarget(engine::Component* target) { _target = engine::Ref<engine::Component>(target); }
  MVVM::Runtime::Property<engine::Ref<engine::Component>>& Source() { return _source; }
  void SetAutoReference(bool autoReference) { _autoReference = autoReference; }

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("target", &ComponentReferenceLink::_target)
        .Add("source", &ComponentReferenceLink::_source)
        .Add("autoReference", &ComponentReferenceLink::_autoReference);
  }

 protected:
  void OnEnable() override {
    if (_autoReference) SetReference();
  }

 private:
  engine::Ref<engine::Component> _target;
  MVVM::Runtime::Property<engine::Ref<engine::Component>> _source;
  bool _autoReference = true;
};

}  // namespace corvane::Core::Runtime
