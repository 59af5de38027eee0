#include "engine/navigation/off_mesh_link.h"

#include <algorithm>

#include "engine/statics.h"
#include "engine/transform.h"
#include "engine/type_registration.h"

namespace engine {
namespace {
struct Links {
  std::vector<OffMeshLink*> live;
  int nextId = 1;
};
Links& State() { return StaticState<Links>(); }
}  // namespace

ENGINE_REGISTER_TYPE(OffMeshLink, "OffMeshLink");

const std::vector<OffMeshLink*>& OffMeshLink::Live() { return State().live; }

OffMeshLink* OffMeshLink::Find(int id) {
  for (OffMeshLink* link : State().live)
    if (link->_id == id) return link;
  return nullptr;
}

int OffMeshLink::Id() const {
  if (_id == 0) _id = State().nextId++;
  return _id;
}

void OffMeshLink::OnEnable() { State().live.push_back(this); }
void OffMeshLink::OnDisable() { std::erase(State().live, this); }

Vector3 OffMeshLink::StartPosition() const { return GetTransform().Position(); }

Vector3 OffMeshLink::EndPosition() const {
  GameObject* e = end.Get();
  return e ? e->GetTransform().Position() : StartPosition();
}

NavLink OffMeshLink::ToNavLink() const { return NavLink{StartPosition(), EndPosition(), radius, bidirectional, Id()}; }

}  // namespace engine
