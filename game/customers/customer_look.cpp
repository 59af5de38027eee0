/*
 * Swaps the shared materials of coat and sleeve renderers whenever the component is enabled.
 */
#include "game/customers/customer_look.h"

#include "engine/type_registration.h"

namespace Game::Scripts::Runtime::Customers {

ENGINE_REGISTER_TYPE(CustomerLook, "CustomerLook");

void CustomerLook::OnEnable() {
  if (_coats.empty()) return;
  // The counter is shared by all instances: with 3 coats, successive enables take 0, 1, 2, 0.
  const Coat& coat = _coats[_next++ % _coats.size()];
  for (const auto& r : _coatRenderers)
    if (r && coat.coat) r->SetSharedMaterial(coat.coat.Get());
  for (const auto& r : _sleeveRenderers)
    if (r && coat.sleeve) r->SetSharedMaterial(coat.sleeve.Get());
}

}  // namespace Game::Scripts::Runtime::Customers
