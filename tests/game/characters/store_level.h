// Level 1 of the store for the characters' tests and benchmarks: its floors as the level
// layout places them (box colliders), with the navigation authored in the level's scene (the
// surface, the staircase and floor-hole links) and shoppers copied from the authored template.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/asset_store.h"
#include "engine/fields_json.h"
#include "engine/game_object.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/template.h"
#include "engine/transform.h"

namespace store_level {

using engine::Vector3;

// Where people stand: the door and the front of each shelf, on the walking plane z = 0.
inline constexpr Vector3 DOOR{-13, 0, 0};
inline constexpr Vector3 APPLE_SHELF{-6, 0, 0};
inline constexpr Vector3 MILK_SHELF{-3, 0, 0};
inline constexpr Vector3 JUICE_SHELF{4.5f, 0, 0};
inline constexpr Vector3 BREAD_SHELF{8, 4, 0};  // upper floor: the farthest from the door
inline constexpr Vector3 STAIRS_BOTTOM{15, 0, 0};
inline constexpr Vector3 STAIRS_TOP{19, 4, 0};

inline std::filesystem::path ContentFolder() {
  if (const char* env = std::getenv("SHOPFLOOR_CONTENT")) return env;
#ifdef SHOPFLOOR_CONTENT_DIR
  return SHOPFLOOR_CONTENT_DIR;
#else
  throw std::runtime_error("SHOPFLOOR_CONTENT is not set");
#endif
}

inline std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The authored pieces the level's people need.
inline void LoadContent() {
  std::filesystem::path c = ContentFolder();
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* f : {"characters/animation_installers.json", "characters/shopper_materials.json", "templates/shopper.json"})
    files.emplace_back(f, Read(c / f));
  engine::AssetStore::LoadTexts(files);
}

// A copy of the level scene's root object of that name.
inline engine::GameObject* FromLevel(const std::string& name) {
  engine::Json level = engine::Json::parse(Read(ContentFolder() / "scene_flow/scenes/level_01.json"));
  for (const engine::Json& object : level["scene"]["objects"])
    if (object.value("name", "") == name) {
      auto* t = engine::AssetStore::Add(std::make_unique<engine::Template>());
      t->SetSource(object, "level_01.json");
      return t->Instantiate();
    }
  throw std::runtime_error("level_01.json has no root object " + name);
}

inline engine::GameObject* Floor(const char* name, const Vector3& center, const Vector3& size) {
  auto* floor = engine::GameObject::Create(name);
  floor->GetTransform().SetPosition(center);
  floor->AddComponent<engine::BoxCollider>()->SetSize(size);
  return floor;
}

// The two slabs (ground floor x -15..21 with its top at y 0, upper floor x -6..21 at y 4),
// then the authored navigation, which builds its mesh from them as it wakes.
inline engine::NavMeshSurface* Build() {
  Floor("Ground Floor", {3, -0.1f, 0.5f}, {36, 0.2f, 3});
  Floor("Upper Floor", {7.5f, 3.85f, 0.5f}, {27, 0.3f, 3});
  return FromLevel("Navigation")->GetComponent<engine::NavMeshSurface>();
}

inline engine::GameObject* Shopper(const Vector3& at) {
  return engine::AssetStore::Get<engine::Template>("characters/shopper")->Instantiate(at, engine::Quaternion::Identity());
}

}  // namespace store_level
