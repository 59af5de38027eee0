/*
 * Checks how types are named, stored and found again through the catalogue, and how layers map to
 * mask bits. A test type is catalogued once under a type name and a module name, and the type
 * tests look it up from separate names, loaded JSON or a single joined text. Lookups that match
 * nothing give null rather than an error.
 */
#include <gtest/gtest.h>

#include "core/common/layer_mask_ext.h"
#include "core/common/serializable_type.h"
#include "engine/component.h"
#include "engine/fields_json.h"

namespace {
using corvane::Common::Runtime::CatalogType;
using corvane::Common::Runtime::LayerMaskExt;
using corvane::Common::Runtime::SerializableType;
using corvane::Common::Runtime::TypeCatalog;

struct Crate {};
// The lookups below depend on this exact pair of names.
CORE_CATALOG_TYPE(Crate, "Tests.Crate", "tests_core");

TEST(SerializableType, StoresTheNamesAndResolvesThemAgain) {
  SerializableType t = SerializableType::Of<Crate>();
  EXPECT_EQ(t.TypeString(), "Tests.Crate");
  EXPECT_EQ(t.AssemblyString(), "tests_core");
  EXPECT_EQ(t.ToString(), "SerializableType asm tests_core t Tests.Crate");
  ASSERT_NE(t.Get(), nullptr);
  EXPECT_EQ(t.Get()->type, typeid(Crate));
}

TEST(SerializableType, NamesOfNoCataloguedTypeResolveEmpty) {
  struct Case {
    const char* type;
    const char* module;
  };
  // Both names must match the same entry; a right type name with a wrong or empty module finds
  // nothing.
  const Case cases[] = {{"Tests.Crate", "other_module"}, {"Tests.Box", "tests_core"}, {"", ""}, {"Tests.Crate", ""}};
  for (const Case& c : cases) {
    SerializableType t;
    t.SetNames(c.type, c.module);
    EXPECT_EQ(t.Get(), nullptr) << c.type << ", " << c.module;
  }
}

TEST(SerializableType, ANameChangeIsResolvedOnTheNextRead) {
  SerializableType t = SerializableType::ComponentBase();
  EXPECT_EQ(t.Get()->type, typeid(engine::Component));
  // The read above has already resolved the old names, so the next one shows that no earlier
  // result is kept after a change.
  t.Set(TypeCatalog::Of<Crate>());
  EXPECT_EQ(t.Get()->type, typeid(Crate));
  EXPECT_EQ(SerializableType::AssetBase().TypeString(), "engine.Asset");
  EXPECT_EQ(SerializableType::ObjectBase().AssemblyString(), "engine");
}

TEST(SerializableType, LoadsFromItsTwoStoredTexts) {
  struct Ctx : engine::LoadContext {
    // The stored form is two plain texts without object references, so this stub has nothing to
    // resolve.
    engine::Object* Resolve(const engine::Json&) override { return nullptr; }
  } ctx;
  ctx.SetFile("types.json");
  SerializableType t = SerializableType::ComponentBase();
  ASSERT_NE(t.Get(), nullptr);
  engine::FieldTraits<SerializableType>::Load(t, {{"type", "Tests.Crate"}, {"assembly", "tests_core"}}, ctx);
  EXPECT_EQ(t.Get(), TypeCatalog::Of<Crate>());
  EXPECT_EQ(engine::FieldTraits<SerializableType>::Show(t).dump(), R"({"assembly":"tests_core","type":"Tests.Crate"})");
  try {
    // An unknown key is refused rather than skipped, and the message gives the file set on the
    // context and the path of the key.
    engine::FieldTraits<SerializableType>::Load(t, {{"type", "X"}, {"module", "y"}}, ctx);
    FAIL() << "expected a content error";
  } catch (const engine::ContentException& e) {
    EXPECT_STREQ(e.what(), "types.json: at /module: unknown field 'module'");
  }
}

TEST(TypeCatalog, ResolvesTheQualifiedText) {
  EXPECT_EQ(TypeCatalog::Resolve("Tests.Crate, tests_core"), TypeCatalog::Of<Crate>());
  // The type name and the module are both required.
  EXPECT_EQ(TypeCatalog::Resolve("Tests.Crate"), nullptr);
  EXPECT_EQ(TypeCatalog::Resolve(", tests_core"), nullptr);
}

TEST(LayerMaskExt, LayersAreBitsOfTheMask) {
  // Bits 1 and 3 are set, so layers 1 and 3 are contained and layer 2 is not.
  engine::LayerMask mask(0b1010);
  EXPECT_TRUE(LayerMaskExt::ContainsLayer(mask, 1));
  EXPECT_FALSE(LayerMaskExt::ContainsLayer(mask, 2));
  EXPECT_TRUE(LayerMaskExt::ContainsLayer(mask, 35));  // 35 mod 32 = 3
  // Layer 31 uses the top bit of a 32-bit mask, the sign bit if it is read as a signed number.
  for (int layer : {0, 5, 30, 31}) EXPECT_EQ(LayerMaskExt::GetSingleLayer(engine::LayerMask::Of(layer)), layer);
  EXPECT_EQ(LayerMaskExt::GetSingleLayer(engine::LayerMask(0)), -1);
}

}  // namespace
