// Builds object trees from their JSON description (scenes and templates). An object:
// {"id"?, "name", "active"?, "layer"?, "tag"?, "position"?, "rotation"? (Euler degrees),
//  "scale"?, "components"?: [{"type", "enabled"?, "fields"?}], "children"?: [...]}.
// Inside a tree, {"object": id} names an object and {"object": id, "component": Type} a
// component on it; {"asset": id} names an asset.
#pragma once

#include <string>
#include <vector>

#include "engine/fields.h"

namespace engine {

class GameObject;

class SceneBuilder {
 public:
  // Creates the objects of a JSON array under parent (or at the root of the world's build
  // target) and loads their fields. Objects are not activated here. Throws ContentException
  // naming file and place.
  static std::vector<GameObject*> Build(const Json& objects, const std::string& file, GameObject* parent,
                                        const std::string& place = "objects");
};

}  // namespace engine
