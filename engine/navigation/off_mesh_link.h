// An off-mesh link authored on a scene object: it joins the point of its own object to the
// point of its end object (a staircase's bottom and top, a ledge and the floor below). A
// navigation surface bakes the live links into its mesh; an agent that reaches one finds it
// again by the id the mesh carries. Game link kinds derive from it to add what a crossing needs.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/enabled_instances.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

class OffMeshLink : public Component {
 public:
  Ref<GameObject> end;
  bool bidirectional = true;
  float radius = 0.3f;

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("end", &OffMeshLink::end).Add("bidirectional", &OffMeshLink::bidirectional).Add("radius", &OffMeshLink::radius);
  }

  Vector3 StartPosition() const;
  // The end object's position; the start when no end is set.
  Vector3 EndPosition() const;
  // Unique among the links of a run; what a baked mesh carries for this link.
  int Id() const;
  NavLink ToNavLink() const;

  // The enabled links, in the order they were enabled.
  static const std::vector<OffMeshLink*>& Live();
  // The enabled link of that id, or null.
  static OffMeshLink* Find(int id);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  mutable int _id = 0;  // given on first use
  EnabledInstances<OffMeshLink>::Membership _enabled;
};

}  // namespace engine
