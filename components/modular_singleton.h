// A singleton published in a data model property: the first object to be created stores
// itself in the property (and raises onInitialize); a later one finds the property set and
// destroys its object. Destroying the published instance clears the property.
#pragma once

#include "engine/authored_event.h"
#include "engine/component.h"
#include "engine/fields.h"
#include "mvvm/handles/property.h"

namespace corvane::Components::Runtime {

class ModularSingleton final : public engine::Component {
 public:
  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("persistent", &ModularSingleton::_persistent)
        .Add("identifier", &ModularSingleton::_identifier)
        .Add("onInitialize", &ModularSingleton::_onInitialize);
  }

  // Authoring from code, before the object is activated.
  void Setup(MVVM::Runtime::Property<engine::Ref<engine::Component>> identifier, bool persistent);
  engine::AuthoredEvent& OnInitialize() { return _onInitialize; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool _persistent = false;
  MVVM::Runtime::Property<engine::Ref<engine::Component>> _identifier;
  engine::AuthoredEvent _onInitialize;
};

}  // namespace corvane::Components::Runtime
