// Builds object trees from their JSON description (scenes and templates). An object:
// {"id"?, "name", "active"?, "layer"?, "tag"?, "position"?, "rotation"? (Euler degrees),
//  "scale"?, "components"?: [{"type", "enabled"?, "fields"?}], "children"?: [...]}.
// Inside a tree, {"object": id} names an object and {"object": id, "component": Type} a
// component on it; {"asset": id} names an asset. An id followed by child names
// ({"object": "desk/Queue"}) names an object under it, such as a part of an instance.
//
// In place of an object description, an instance of a template:
// {"instance": {"asset": templateId}, "id"?, "name"?, "active"?, "position"?, "rotation"?,
//  "scale"?, "overrides"?: {path: {"name"?, "position"?, "rotation"?, "scale"?, "active"?,
//                                  Type: {field: value, ...}, ...}}}
// The instance is a copy of the template (references inside it point into the copy). A path
// names an object of the copy by the template's child names ("Shelf/Goods 0"), "." the
// instance's root (named by the instance's "name"); "name" renames the object there; a type
// names the first component of that type there, whose fields take the given values
// (references in them resolve in the file that places the instance). An override naming an
// object, a component or a field the template lacks is an error.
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
  // naming file and place; errors of instances also name the owner ("scene 'Level_01'").
  static std::vector<GameObject*> Build(const Json& objects, const std::string& file, GameObject* parent,
                                        const std::string& place = "objects", const std::string& owner = "");
};

}  // namespace engine
