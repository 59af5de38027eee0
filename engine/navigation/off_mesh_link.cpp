/*
 * Turns a scene link into the plain NavLink a mesh is built from, and finds the enabled link again
 * from the id stored there. Ids are handed out lazily from one shared counter.
 */
#include "engine/navigation/off_mesh_link.h"

#include "engine/statics.h"
#include "engine/transform.h"
#include "engine/type_registration.h"

namespace engine {
namespace {
// Counting starts at 1 because 0 marks a link that has no id yet.
struct NextId {
  int value = 1;
};
}  // namespace

ENGINE_REGISTER_TYPE(OffMeshLink, "OffMeshLink");

const std::vector<OffMeshLink*>& OffMeshLink::Live() { return EnabledInstances<OffMeshLink>::All(); }

OffMeshLink* OffMeshLink::Find(int id) {
  for (OffMeshLink* link : Live())
    if (link->_id == id) return link;
  return nullptr;
}

int OffMeshLink::Id() const {
  if (_id == 0) _id = StaticState<NextId>().value++;
  return _id;
}

void OffMeshLink::OnEnable() { _enabled.Join(this); }
void OffMeshLink::OnDisable() { _enabled.Leave(); }

Vector3 OffMeshLink::StartPosition() const { return GetTransform().Position(); }

Vector3 OffMeshLink::EndPosition() const {
  GameObject* e = end.Get();
  return e ? e->GetTransform().Position() : StartPosition();
}

// Calling Id() here fixes the link's id, so Find can match it later.
NavLink OffMeshLink::ToNavLink() const { return NavLink{StartPosition(), EndPosition(), radius, bidirectional, Id()}; }

}  // namespace engine
