// Scenes and templates placing instances of templates, with names, transforms and overrides.
#include <gtest/gtest.h>

#include <string>

#include "engine/asset_store.h"
#include "engine/game_object.h"
#include "engine/scene_loader.h"
#include "engine/template.h"
#include "engine/type_registration.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Test component with one field of each kind the cases override: an object reference, a number and
// a string. It can sit on a template's root, on a child or on a plain scene object.
class Slot : public engine::Component {
 public:
  // Content writes this as {"object": id}. It stays null when neither the template nor an override
  // sets it, as on the second shelf's tray.
  Ref<GameObject> target;
  // The default of 1 differs from the shelf tray's 4 and the row's override of 6, so a value
  // dropped while copying would show.
  int capacity = 1;
  std::string label;
  // Left out of DeclareFields, so content has no key for it. It turns true only in Awake, which
  // makes it a sign that the object was activated.
  bool awake = false;
  void Awake() override { awake = true; }
  // These strings are the keys that "fields" and "overrides" use in the JSON below. A key not
  // declared here, such as "size", is refused as a field the template lacks.
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("target", &Slot::target).Add("capacity", &Slot::capacity).Add("label", &Slot::label);
  }
};
// The registered name, not the class name, is what "type" and the override keys in the content
// must spell.
ENGINE_REGISTER_TYPE(Slot, "TestSlot");

// An asset that is not a template, so that an instance can name an existing asset of the wrong
// type.
class Crate : public engine::Asset {};
ENGINE_REGISTER_TYPE(Crate, "TestCrate");

// A shelf whose slot points at its own tray; a row places two shelves.
const char* kShelf = R"({"template": {"id": "shelf", "object": {
  "name": "Shelf", "components": [{"type": "TestSlot", "fields": {"target": {"object": "tray"}, "label": "shelf"}}],
  "children": [{"id": "tray", "name": "Tray", "position": [0, 1, 0],
                "components": [{"type": "TestSlot", "fields": {"capacity": 4}}]}]}}})";
// Only the right shelf overrides its tray. The left one must keep the shelf's capacity of 4 while
// the right one gets 6, though both come from one template.
const char* kRow = R"({"template": {"id": "row", "object": {"name": "Row", "children": [
  {"instance": {"asset": "shelf"}, "name": "Left", "position": [-1, 0, 0]},
  {"instance": {"asset": "shelf"}, "name": "Right", "position": [1, 0, 0],
   "overrides": {"Tray": {"TestSlot": {"capacity": 6}}}}]}}})";

class TemplateInstanceTest : public testing_support::DriverTest {
 protected:
  // Finds the slot on a descendant by walking child names from the root: "Left/Tray" looks up
  // "Left", then "Tray" below it. Gives null when a step finds no child or the last object has no
  // Slot.
  static Slot* SlotAt(GameObject* root, const char* path) {
    GameObject* o = root;
    std::string p = path;
    for (std::size_t start = 0; o && start < p.size();) {
      std::size_t end = p.find('/', start);
      // The last name has no slash after it, so it runs to the end of the path. Start then lands
      // one past the size, which ends the loop.
      if (end == std::string::npos) end = p.size();
      o = o->FindChild(p.substr(start, end - start));
      start = end + 1;
    }
    return o ? o->GetComponent<Slot>() : nullptr;
  }
};

TEST_F(TemplateInstanceTest, ScenePlacesInstancesWithNamesTransformsAndOverrides) {
  // An override key is a path of child names from the instance's root, with "." for the root
  // itself. Beneath it, keys such as "position" change the object, and a component's type name
  // opens a set of its fields.
  engine::AssetStore::LoadTexts(
      {{"shelf.json", kShelf}, {"row.json", kRow}, {"store.json", R"({"scene": {"name": "Store", "objects": [
      {"id": "door", "name": "Door"},
      {"instance": {"asset": "shelf"}, "id": "first", "name": "First", "position": [2, 0, 0],
       "overrides": {".": {"TestSlot": {"label": "first"}},
                     "Tray": {"position": [0, 2, 0], "TestSlot": {"target": {"object": "door"}}}}},
      {"instance": {"asset": "shelf"}, "name": "Second", "active": false},
      {"instance": {"asset": "row"}, "name": "Row",
       "overrides": {"Left/Tray": {"TestSlot": {"label": "left tray"}}, "Right": {"scale": [2, 2, 2]}}}]}})"}});
  engine::SceneLoader::Load("Store");
  auto roots = engine::SceneLoader::ActiveScene().RootObjects();
  // Parts inside instances are not roots, so four entries give four. The assertion stops the test
  // before the indexing below could run past the end.
  ASSERT_EQ(roots.size(), 4u);
  GameObject* door = roots[0];
  GameObject* first = roots[1];
  GameObject* second = roots[2];
  GameObject* row = roots[3];
  EXPECT_EQ(first->Name(), "First");
  EXPECT_EQ(first->GetComponent<Slot>()->Name(), "First");
  EXPECT_EQ(first->GetTransform().LocalPosition(), (Vector3{2, 0, 0}));

  // References inside each copy point into that copy; overrides change one instance only.
  Slot* firstSlot = first->GetComponent<Slot>();
  // Taken through the inactive object: its components exist and hold their values even though it
  // has not been activated.
  Slot* secondSlot = second->GetComponent<Slot>();
  EXPECT_EQ(firstSlot->target.Get(), first->FindChild("Tray"));
  EXPECT_EQ(secondSlot->target.Get(), second->FindChild("Tray"));
  EXPECT_EQ(firstSlot->label, "first");
  EXPECT_EQ(secondSlot->label, "shelf");
  // A reference written in the scene's override is looked up among the scene's ids, so it reaches
  // the door outside the shelf.
  EXPECT_EQ(SlotAt(first, "Tray")->target.Get(), door);
  EXPECT_EQ(SlotAt(second, "Tray")->target.Get(), nullptr);
  EXPECT_EQ(first->FindChild("Tray")->GetTransform().LocalPosition(), (Vector3{0, 2, 0}));
  EXPECT_EQ(second->FindChild("Tray")->GetTransform().LocalPosition(), (Vector3{0, 1, 0}));
  // The override named only the target, so the capacity from the template remains.
  EXPECT_EQ(SlotAt(first, "Tray")->capacity, 4);

  // The scene activates its instances like its other objects.
  EXPECT_TRUE(firstSlot->awake);
  EXPECT_FALSE(second->ActiveSelf());
  // Awake has not run because the instance was placed with "active" false.
  EXPECT_FALSE(secondSlot->awake);

  // A template placing instances: its own overrides and the scene's reach into them.
  EXPECT_EQ(SlotAt(row, "Left/Tray")->capacity, 4);
  // This value comes from the row template, one level above the shelf and one below the scene.
  EXPECT_EQ(SlotAt(row, "Right/Tray")->capacity, 6);
  EXPECT_EQ(SlotAt(row, "Left/Tray")->label, "left tray");
  EXPECT_EQ(SlotAt(row, "Right/Tray")->label, "");
  EXPECT_EQ(SlotAt(row, "Left")->target.Get(), row->FindChild("Left")->FindChild("Tray"));
  EXPECT_EQ(row->FindChild("Right")->GetTransform().LocalScale(), (Vector3{2, 2, 2}));
  // The scene overrode only the scale, so the position given by the row template stays.
  EXPECT_EQ(row->FindChild("Right")->GetTransform().LocalPosition(), (Vector3{1, 0, 0}));
}

TEST_F(TemplateInstanceTest, SceneRenamesPartsOfAnInstanceAndNamesThemByPath) {
  // The first sign comes before the instance it points into, so a reference may name an object
  // that appears later in the list. Paths use the names after renaming: "Front Tray" and "Far
  // Right".
  engine::AssetStore::LoadTexts(
      {{"shelf.json", kShelf}, {"row.json", kRow}, {"store.json", R"({"scene": {"name": "Store", "objects": [
      {"name": "Sign", "components": [{"type": "TestSlot", "fields": {"target": {"object": "first/Front Tray"}}}]},
      {"instance": {"asset": "shelf"}, "id": "first", "name": "First",
       "overrides": {"Tray": {"name": "Front Tray", "position": [0, 3, 0], "TestSlot": {"label": "front"}}}},
      {"instance": {"asset": "row"}, "id": "row", "name": "Row", "overrides": {"Right": {"name": "Far Right"}}},
      {"name": "Row Sign", "components": [{"type": "TestSlot", "fields": {"target": {"object": "row/Far Right/Tray"}}}]}]}})"}});
  engine::SceneLoader::Load("Store");
  auto roots = engine::SceneLoader::ActiveScene().RootObjects();
  ASSERT_EQ(roots.size(), 4u);
  GameObject* first = roots[1];
  GameObject* row = roots[2];

  // The renamed part keeps the template's other values and takes the override's; its components
  // carry the new name like those of an object written out in full.
  GameObject* tray = first->FindChild("Front Tray");
  // An assertion, because the lines below dereference the tray.
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(first->FindChild("Tray"), nullptr);
  EXPECT_EQ(tray->GetComponent<Slot>()->Name(), "Front Tray");
  EXPECT_EQ(tray->GetComponent<Slot>()->label, "front");
  EXPECT_EQ(tray->GetComponent<Slot>()->capacity, 4);
  EXPECT_EQ(tray->GetTransform().LocalPosition(), (Vector3{0, 3, 0}));
  // The shelf's own reference uses the id "tray", not the name, so the rename does not break it.
  EXPECT_EQ(first->GetComponent<Slot>()->target.Get(), tray);

  // Other objects of the scene name the parts of instances by the instance's id and child names,
  // into nested instances too.
  EXPECT_EQ(roots[0]->GetComponent<Slot>()->target.Get(), tray);
  EXPECT_EQ(roots[3]->GetComponent<Slot>()->target.Get(), row->FindChild("Far Right")->FindChild("Tray"));
}

// One scene that must fail to load: a label for the trace, the JSON array of its objects, and a
// piece of the expected error text.
struct BrokenCase {
  const char* name;
  const char* objects;
  const char* message;
};

TEST_F(TemplateInstanceTest, BrokenInstancesAreRefusedNamingSceneInstanceAndKey) {
  // Messages give the file and the JSON path of the offending key, then the scene and instance
  // where those are named. Some cases list only the later part, since the check searches for a
  // substring.
  const BrokenCase cases[] = {
      {"missing field",
       R"([{"instance": {"asset": "shelf"}, "name": "Front", "overrides": {"Tray": {"TestSlot": {"size": 2}}}}])",
       "broken.json: at /scene/objects/0/overrides/Tray/TestSlot/size: scene 'Broken', instance 'Front': "
       "override 'Tray/TestSlot/size' names a field the template lacks"},
      {"missing component",
       R"([{"instance": {"asset": "shelf"}, "name": "Front", "overrides": {".": {"MeshRenderer": {}}}}])",
       "scene 'Broken', instance 'Front': override 'MeshRenderer' names a component the template lacks"},
      {"missing object",
       R"([{"instance": {"asset": "shelf"}, "name": "Front", "overrides": {"Tray/Lid": {"position": [0, 0, 0]}}}])",
       "scene 'Broken', instance 'Front': override 'Tray/Lid' names an object the template lacks"},
      {"wrong field value",
       R"([{"instance": {"asset": "shelf"}, "overrides": {"Tray": {"TestSlot": {"capacity": "many"}}}}])",
       "broken.json: at /scene/objects/0/overrides/Tray/TestSlot/capacity: expected a number"},
      {"not a template", R"([{"instance": {"asset": "crate"}}])",
       "broken.json: at /scene/objects/0/instance: expected a reference to a template"},
      {"children on an instance", R"([{"instance": {"asset": "shelf"}, "children": []}])",
       "broken.json: at /scene/objects/0/children: unknown key 'children'"},
      {"reference to a missing part of an instance",
       R"([{"instance": {"asset": "shelf"}, "id": "front", "name": "Front"},
           {"name": "Sign", "components": [{"type": "TestSlot", "fields": {"target": {"object": "front/Lid"}}}]}])",
       "broken.json: at /scene/objects/1/components/0/fields/target: reference to a missing object 'front/Lid': "
       "'front' has no child 'Lid'"},
      {"rename of the instance's root",
       R"([{"instance": {"asset": "shelf"}, "name": "Front", "overrides": {".": {"name": "Back"}}}])",
       "broken.json: at /scene/objects/0/overrides/./name: the instance's own \"name\" names its root"},
  };
  const char* kCrate = R"({"assets": [{"id": "crate", "type": "TestCrate"}]})";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case supplies just the array; the text around it opens the scene, and the two closing
    // braces end the scene and the outer object.
    std::string scene = std::string(R"({"scene": {"name": "Broken", "objects": )") + c.objects + "}}";
    try {
      engine::AssetStore::LoadTexts({{"shelf.json", kShelf}, {"crate.json", kCrate}, {"broken.json", scene}});
      // Reached only if nothing was thrown. It records a failure without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const engine::ContentException& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // A failed load leaves nothing behind, not even the shelf, which is valid by itself. The next
    // case can therefore load the same ids again.
    EXPECT_EQ(engine::AssetStore::Find("shelf"), nullptr);
    EXPECT_EQ(engine::AssetStore::FindScene("Broken"), nullptr);
  }
}

TEST_F(TemplateInstanceTest, ATemplatePlacingItselfIsRefused) {
  // The template's child is an instance of the template itself, which could never be expanded to
  // an end, so loading has to refuse it.
  const char* loop = R"({"template": {"id": "loop", "object": {"name": "Loop", "children": [
    {"instance": {"asset": "loop"}}]}}})";
  try {
    engine::AssetStore::LoadTexts({{"loop.json", loop}});
    ADD_FAILURE() << "loaded";
  } catch (const engine::ContentException& e) {
    EXPECT_NE(std::string(e.what()).find("loop.json: template 'loop' places an instance of itself"), std::string::npos)
        << e.what();
  }
  // The refused template must not stay findable in the store.
  EXPECT_EQ(engine::AssetStore::Find("loop"), nullptr);
}

}  // namespace
