// The game's model interfaces over the models shipped in content/models.
#include "game/common/model_interfaces.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "mvvm/data_model.h"
#include "tests/testing/driver_fixture.h"
#include "tests/testing/repo_content.h"

namespace {
namespace mvvm_rt = corvane::MVVM::Runtime;

class ModelInterfacesTest : public testing_support::DriverTest {};

using testing_support::RepoContent;

TEST_F(ModelInterfacesTest, GameInterfacesFindEveryMemberOfTheShippedModels) {
  engine::AssetStore::LoadFolder(RepoContent() / "models");
  auto* sceneModel = engine::AssetStore::Get<mvvm_rt::DataModel>("SceneManagerModel");
  auto* tutorialModel = engine::AssetStore::Get<mvvm_rt::DataModel>("TutorialModel");
  auto* upgradesModel = engine::AssetStore::Get<mvvm_rt::DataModel>("CharacterUpgradesModel");
  // All three models must be there before an interface is built over them.
  ASSERT_TRUE(sceneModel && tutorialModel && upgradesModel);

  mvvm_rt::SceneManagerModelInterface scene(sceneModel);
  mvvm_rt::TutorialInterface tutorial(tutorialModel);
  mvvm_rt::CharacterUpgradesInterface upgrades(upgradesModel);
  // An interface logs an error for a member it can't find, so an empty log means that all three
  // are fully bound. The message after << is evaluated only on failure, so front is not called on
  // an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  EXPECT_EQ(scene.CurrentLevelNumber.Value(), 1);
  // Comparing names shows that a handle is bound to the right member and not just to some member.
  EXPECT_EQ(scene.NextSceneGUID.Reference()->Name(), "NextSceneGUID");
  EXPECT_EQ(scene.AfterLevelCompletion.Reference()->Name(), "AfterLevelCompletion");
  EXPECT_EQ(tutorial.TutorialStart.Reference()->Name(), "TutorialStart");
  EXPECT_EQ(upgrades.InventoryCapacityLevel.Reference()->Name(), "InventoryCapacityLevel");

  // An interface over a model without those members logs each handle and leaves it empty.
  mvvm_rt::CharacterUpgradesInterface mismatched(tutorialModel);
  EXPECT_FALSE(mismatched.InventoryCapacityLevel.HasReference());
  // The whole list is compared, so one missing member must give exactly one error.
  EXPECT_EQ(log.Texts(engine::LogType::Error),
            std::vector<std::string>{"<b>DataModelInterface</b>: Can't restore reference to member with guid hash "
                                     "-1551695669 (Property<int> InventoryCapacityLevel)"});
}

}  // namespace
