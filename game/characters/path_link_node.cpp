#include "game/characters/path_link_node.h"

#include "engine/transform.h"
#include "engine/type_registration.h"

namespace Game::Scripts::Runtime::PathFinding {

ENGINE_REGISTER_TYPE(PathLinkNode, "PathLinkNode");
ENGINE_REGISTER_TYPE(ToPointLinkNode, "ToPointLinkNode");

void PathLinkNode::SetupPoints() {
  engine::SplinePath* path = _path.Get();
  engine::GameObject* e = end.Get();
  if (!path || !e) return;
  engine::Vector3 start = path->PointAtNormalizedDistance(0);
  engine::Vector3 finish = path->PointAtNormalizedDistance(1);
  // Both points are read before anything moves: the path may be a child of the link.
  GetTransform().SetPosition(start);
  e->GetTransform().SetPosition(finish);
}

}  // namespace Game::Scripts::Runtime::PathFinding
