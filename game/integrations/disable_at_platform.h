// Switches its object off on the first mobile platform when _andorid is set (and on when it is
// clear). _ios and _ignoreInEdtior have no effect in this build.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"

namespace Game::Scripts::Integrations {

class DisableAtPlatform : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_ignoreInEdtior", &DisableAtPlatform::_ignoreInEdtior)
        .Add("_andorid", &DisableAtPlatform::_andorid)
        .Add("_ios", &DisableAtPlatform::_ios);
  }

 protected:
  void OnEnable() override;

 private:
  bool _ignoreInEdtior = true;
  bool _andorid = false;
  bool _ios = false;
};

}  // namespace Game::Scripts::Integrations
