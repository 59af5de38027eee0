// Gives each customer taken from the pool the next coat of a list (in turn), so the crowd is
// varied while one template and one pool serve it. The coat and the sleeves take one shade.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace Game::Scripts::Runtime::Customers {

class CustomerLook : public engine::Component {
 public:
  struct Coat {
    engine::Ref<engine::Material> coat;
    engine::Ref<engine::Material> sleeve;

    template <class T>
    static void DeclareFields(engine::FieldList<T>& f) {
      f.Add("coat", &Coat::coat).Add("sleeve", &Coat::sleeve);
    }
  };

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_coats", &CustomerLook::_coats)
        .Add("_coatRenderers", &CustomerLook::_coatRenderers)
        .Add("_sleeveRenderers", &CustomerLook::_sleeveRenderers);
  }

 protected:
  void OnEnable() override;

 private:
  std::vector<Coat> _coats;
  std::vector<engine::Ref<engine::Renderer>> _coatRenderers;
  std::vector<engine::Ref<engine::Renderer>> _sleeveRenderers;
  static inline std::uint32_t _next = 0;
};

}  // namespace Game::Scripts::Runtime::Customers
