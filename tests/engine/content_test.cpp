/*
 * Loads assets, templates and scenes from JSON text and checks that the references written in them
 * end up at the right objects. Two small registered types supply the fields: an asset with a
 * reference to its own kind, and a component that can refer to an object, a component or an asset.
 * Copies made from a template or a live object must point into themselves where the original
 * pointed into itself. Faulty content has to raise an exception that names the file and the place,
 * and nothing from the whole load may remain.
 */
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

class Tint : public engine::Asset {
 public:
  engine::Color color;
  Ref<Tint> base;
  // The names listed here are the keys accepted under "fields" in JSON; a key that is not listed,
  // such as "colour", is refused as unknown.
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("color", &Tint::color).Add("base", &Tint::base);
  }
};
ENGINE_REGISTER_TYPE(Tint, "TestTint");

// Has one field for each kind of value under test: references to an object, a component and an
// asset, plus a number and a list.
class Pointer : public engine::Component {
 public:
  Ref<GameObject> target;
  Ref<Pointer> peer;
  Ref<Tint> tint;
  float speed = 1;
  std::vector<int> steps;
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("target", &Pointer::target).Add("peer", &Pointer::peer).Add("tint", &Pointer::tint);
    f.Add("speed", &Pointer::speed).Add("steps", &Pointer::steps);
  }
};
ENGINE_REGISTER_TYPE(Pointer, "TestPointer");

const char* kTint = R"({"assets": [{"id": "red", "type": "TestTint", "fields": {"color": [1, 0, 0]}}]})";
// The root refers to "hand", which appears only later in the text, and the hand refers back to the
// root. References can therefore be resolved only once all objects of the template exist.
const char* kTemplate = R"({"template": {"id": "pair", "object": {
  "id": "root", "name": "Pair", "components": [
    {"type": "TestPointer", "fields": {"target": {"object": "hand"}, "tint": {"asset": "red"},
                                       "peer": {"object": "hand", "component": "TestPointer"}, "speed": 2.5,
                                       "steps": [1, 2]}}],
  "children": [{"id": "hand", "name": "Hand", "position": [0, 1, 0],
                "components": [{"type": "TestPointer", "fields": {"target": {"object": "root"}}}]}]}}})";

class ContentTest : public testing_support::DriverTest {};

TEST_F(ContentTest, TemplateCopiesPointIntoTheCopy) {
  engine::AssetStore::LoadTexts({{"tint.json", kTint}, {"pair.json", kTemplate}});
  auto* tpl = engine::AssetStore::Get<engine::Template>("pair");
  ASSERT_NE(tpl, nullptr);
  GameObject* parent = GameObject::Create("parent");
  GameObject* a = tpl->Instantiate(parent);
  GameObject* b = tpl->Instantiate(parent);
  // Two copies are checked because a reference that led to the template or to the other copy would
  // show up in at least one of them.
  for (GameObject* copy : {a, b}) {
    auto* p = copy->GetComponent<Pointer>();
    GameObject* hand = copy->FindChild("Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(p->target.Get(), hand);
    EXPECT_EQ(p->peer.Get(), hand->GetComponent<Pointer>());
    EXPECT_EQ(hand->GetComponent<Pointer>()->target.Get(), copy);
    // Assets are shared and not copied: both copies hold the same Tint that the store returns.
    EXPECT_EQ(p->tint.Get(), engine::AssetStore::Get<Tint>("red"));
    EXPECT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(hand->GetTransform().LocalPosition(), (engine::Vector3{0, 1, 0}));
  }
  // The hands of the two copies must be different objects.
  EXPECT_NE(a->GetComponent<Pointer>()->target.Get(), b->GetComponent<Pointer>()->target.Get());
}

TEST_F(ContentTest, CopyOfALiveObjectRemapsInnerReferencesOnly) {
  engine::AssetStore::LoadTexts({{"tint.json", kTint}});
  GameObject* outside = GameObject::Create("outside");
  GameObject* original = GameObject::Create("original");
  GameObject* child = GameObject::Create("child", original);
  auto* p = original->AddComponent<Pointer>();
  p->target = Ref<GameObject>(child);
  auto* q = child->AddComponent<Pointer>();
  // This target lies outside the copied tree, so the copy has to keep it, while the reference from
  // original to child is redirected to the new child.
  q->target = Ref<GameObject>(outside);
  GameObject* copy = engine::Instantiate(original);
  EXPECT_EQ(copy->GetComponent<Pointer>()->target.Get(), copy->FindChild("child"));
  EXPECT_EQ(copy->FindChild("child")->GetComponent<Pointer>()->target.Get(), outside);
  EXPECT_EQ(copy->GetScene(), original->GetScene());
}

TEST_F(ContentTest, ScenesLoadFromContent) {
  engine::AssetStore::LoadTexts({{"tint.json", kTint},
                                 {"shop.json", R"({"scene": {"name": "Shop", "objects": [
      {"id": "a", "name": "A", "components": [{"type": "TestPointer", "fields": {"target": {"object": "b"}}}]},
      {"id": "b", "name": "B", "active": false}]}})"}});
  engine::SceneLoader::Load("Shop");
  auto roots = engine::SceneLoader::ActiveScene().RootObjects();
  ASSERT_EQ(roots.size(), 2u);
  // A refers to B, which is declared after it and is inactive; neither fact may keep the reference
  // from resolving.
  EXPECT_EQ(roots[0]->GetComponent<Pointer>()->target.Get(), roots[1]);
  EXPECT_FALSE(roots[1]->ActiveSelf());
}

// The message is searched for within the exception's text, so it may leave out a part that varies,
// such as the byte offset of a syntax error.
struct BrokenCase {
  const char* name;
  const char* text;
  const char* message;
};

TEST_F(ContentTest, BrokenContentIsRefusedWithFileAndPlaceAndLeavesNothing) {
  // The places are paths into the JSON with indices from zero: /assets/1/fields/base is the field
  // "base" of the second asset.
  const BrokenCase cases[] = {
      {"syntax error", R"({"assets": [ {"id": "x", )", "broken.json: syntax error at byte"},
      {"unknown component type", R"({"scene": {"name": "S", "objects": [{"name": "o", "components": [{"type": "Nope"}]}]}})",
       "broken.json: at /scene/objects/0/components/0: unknown component type 'Nope'"},
      {"missing asset", R"({"assets": [{"id": "p", "type": "TestTint"}, {"id": "q", "type": "TestTint",
        "fields": {"base": {"asset": "ghost"}}}]})",
       "broken.json: at /assets/1/fields/base: reference to a missing asset 'ghost'"},
      {"missing asset in a scene", R"({"scene": {"name": "S", "objects": [{"name": "o", "components":
        [{"type": "TestPointer", "fields": {"tint": {"asset": "ghost"}}}]}]}})",
       "broken.json: at /scene/objects/0/components/0/fields/tint: reference to a missing asset 'ghost'"},
      {"wrong field type", R"({"assets": [{"id": "p", "type": "TestTint", "fields": {"color": "red"}}]})",
       "broken.json: at /assets/0/fields/color: expected an array of 3 to 4 numbers"},
      {"unknown field", R"({"assets": [{"id": "p", "type": "TestTint", "fields": {"colour": [1, 1, 1]}}]})",
       "broken.json: at /assets/0/fields/colour: unknown field 'colour'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // The intact file comes first, so its asset could already be in the store when the broken
      // one is reached.
      engine::AssetStore::LoadTexts({{"good.json", kTint}, {"broken.json", c.text}});
      // Reached only if loading did not throw, which is itself a failure.
      ADD_FAILURE() << "loaded";
    } catch (const engine::ContentException& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // Loading is all or nothing: "red" from the intact file must be absent too, and so must "p",
    // even in the case where only its neighbour "q" is at fault.
    EXPECT_EQ(engine::AssetStore::Find("red"), nullptr);
    EXPECT_EQ(engine::AssetStore::Find("p"), nullptr);
    EXPECT_EQ(engine::AssetStore::FindScene("S"), nullptr);
  }
}

}  // namespace
