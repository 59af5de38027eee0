/*
 * Checks the two saveables that keep keyed entries in one file: the package, which gathers other
 * saveables, and the static container, which holds loose values. Several tests write a hand-made
 * entry array through SaveFile and then load it, which gives layouts a normal save would not
 * produce, such as repeated or unknown keys. The package tests list the package alone, so A and B
 * reach the disk through it.
 */
#include <gtest/gtest.h>

#include "saving/save_package.h"
#include "tests/saving/save_system_fixture.h"

namespace {
using corvane::Saving::Runtime::AdaptableSave;
using corvane::Saving::Runtime::Array;
using corvane::Saving::Runtime::SavePackage;
using corvane::Saving::Runtime::SaveSystem;
using corvane::Saving::Runtime::StaticContainer;
using corvane::Saving::Runtime::Value;
using saving_tests::ListSave;
using saving_tests::SaveSystemTest;

class PackageTest : public SaveSystemTest {
 protected:
  // A and B go into the package and not into the system's list. The package is a fixture member,
  // so it is still there when TearDown destroys the system.
  void SetUp() override {
    SaveSystemTest::SetUp();
    package = std::make_unique<SavePackage>();
    package->SetSaveID(SaveID("Pack"));
    package->AddSubSave(a);
    package->AddSubSave(b);
    system->Saves().emplace_back(package.get());
  }
  std::unique_ptr<SavePackage> package;
};

TEST_F(PackageTest, SubSavesAreRegisteredButNotTopLevel) {
  system->Init();
  EXPECT_TRUE(system->ContainsSave("A"));
  EXPECT_TRUE(system->ContainsSave("B"));
  EXPECT_EQ(system->GetTopLevelSaves().size(), 2u);  // the container and the package
  EXPECT_FALSE(package->SuccessfulyLoaded());
  EXPECT_FALSE(a->SuccessfulyLoaded());
  EXPECT_EQ(a->Data(), std::vector<std::string>{"default"});
  ListSave* twin = MakeSave("A");
  package->AddSubSave(twin);
  EXPECT_FALSE(package->Register(*system));
}

TEST_F(PackageTest, OneFileHoldsTheSubSavesInListOrder) {
  system->Init();
  a->Data() = {"a1"};
  b->Data() = {"b1", "b2"};
  system->SaveAll();
  // A sub-save gets no file of its own; its data is an entry in the package's file, under its ID.
  EXPECT_FALSE(system->SaveExists("A"));
  Value stored = system->LoadFile("Pack");
  auto entries = stored.As<Array<AdaptableSave::Entry>>();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].key, "A");
  EXPECT_EQ(entries[1].key, "B");
  EXPECT_EQ(entries[1].value.As<std::vector<std::string>>(), (std::vector<std::string>{"b1", "b2"}));

  // Both lists are emptied so that the values checked below must come from the package's file.
  a->Data().clear();
  b->Data().clear();
  system->LoadAll();
  EXPECT_TRUE(package->SuccessfulyLoaded());
  EXPECT_TRUE(b->SuccessfulyLoaded());
  EXPECT_EQ(a->Data(), std::vector<std::string>{"a1"});
  EXPECT_EQ(b->Data(), (std::vector<std::string>{"b1", "b2"}));
}

TEST_F(PackageTest, AMissingEntryResetsThatSubSaveOnly) {
  system->Init();
  // A has no entry and falls back to its defaults, while B is loaded as usual. "Stranger" belongs
  // to no sub-save and is passed over without an error.
  Array<AdaptableSave::Entry> onlyB{{"B", Value::Of(std::vector<std::string>{"kept"})}, {"Stranger", Value::Of(1)}};
  system->SaveFile(Value::Of(onlyB), "Pack");
  a->Data() = {"stale"};
  system->Load(*package);
  EXPECT_EQ(a->Data(), std::vector<std::string>{"default"});
  EXPECT_EQ(b->Data(), std::vector<std::string>{"kept"});
}

// SaveFile does not look at the keys, so the repeated one is written without complaint and is
// found when the package loads it.
TEST_F(PackageTest, RepeatedKeysFailAtLoadTime) {
  system->Init();
  Array<AdaptableSave::Entry> twice{{"A", Value()}, {"A", Value()}};
  system->SaveFile(Value::Of(twice), "Pack");
  EXPECT_THROW(system->Load(*package), engine::ArgumentException);
}

TEST_F(SaveSystemTest, StaticContainerValuesSurviveASaveAndLoad) {
  system->Init();
  StaticContainer& c = *SaveSystem::Container();
  EXPECT_EQ(c.GetInt("missing", 7), 7);
  c.SetInt("missing", 3);
  c.SetFloat("volume", 0.25f);
  c.SetBool("sound", true);
  c.SetString("name", "shop");
  c.SetValue("position", engine::Vector3{1, 2, 3});
  EXPECT_FALSE(c.DeleteValue("absent"));
  system->SaveAll();
  // Changed after the save, so getting 3 back shows that the load replaces values already in
  // memory.
  c.SetInt("missing", 100);
  system->LoadAll();
  EXPECT_TRUE(c.SuccessfulyLoaded());
  EXPECT_EQ(c.GetInt("missing", 7), 3);
  EXPECT_EQ(c.GetFloat("volume", 0), 0.25f);
  EXPECT_TRUE(c.GetBool("sound", false));
  EXPECT_EQ(c.GetString("name", ""), "shop");
  EXPECT_EQ(c.GetValue<engine::Vector3>("position", {}), (engine::Vector3{1, 2, 3}));
  // The fallback covers absent keys only. This key holds an Int32, which is not converted to a
  // float.
  EXPECT_THROW(c.GetFloat("missing", 0), engine::InvalidCastException);
  EXPECT_TRUE(c.DeleteValue("missing"));
  EXPECT_FALSE(c.HasValue("missing"));
}

// The load is all or nothing. The repeat is the third entry, yet the two before it are not applied
// either: coins stays 5 and gems does not appear.
TEST_F(SaveSystemTest, StaticContainerKeepsItsValuesWhenTheFileRepeatsAKey) {
  system->Init();
  StaticContainer& c = *SaveSystem::Container();
  c.SetInt("coins", 5);
  Array<AdaptableSave::Entry> damaged{
      {"coins", Value::Of(std::int32_t{1})}, {"gems", Value::Of(std::int32_t{2})}, {"coins", Value::Of(std::int32_t{3})}};
  system->SaveFile(Value::Of(damaged), "STATIC_CONTAINER");
  EXPECT_THROW(system->Load(c), engine::ArgumentException);
  EXPECT_EQ(c.GetInt("coins", 0), 5);
  EXPECT_FALSE(c.HasValue("gems"));
}

// Without a file the container keeps what it holds, unlike a list save that resets, so values set
// before the first save are not lost.
TEST_F(SaveSystemTest, StaticContainerKeepsValuesSetBeforeAFirstLoad) {
  system->Init();
  SaveSystem::Container()->SetInt("early", 1);
  system->LoadAll();  // no file yet
  EXPECT_EQ(SaveSystem::Container()->GetInt("early", 0), 1);
}

}  // namespace
