/*
 * Plays the game from its start scene into the second level, completes most openables there, fills
 * the named stockpiles and saves everything. It does this only when L2_PREP_DIR is set, and
 * otherwise skips. The steps depend on their order: the level must be loaded before its savable
 * objects are walked, and saving comes last so that it covers the changes.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/game_object.h"
#include "game/interactions/openable/openable_content.h"
#include "game/inventory/stockpile.h"
#include "game/inventory/world_item_type.h"
#include "game/saving/level_save_controller.h"
#include "saving/save_system.h"
#include "scene_management/world_graph_manager.h"
namespace {
namespace inv = Game::Scripts::Runtime::InventorySystem;
using Game::Scripts::Runtime::Interactions::Openable::OpenableContent;
using Game::Scripts::Runtime::Saving::LevelSaveController;
using corvane::SceneManagement::Runtime::WorldGraphManager;
TEST(Prep, Level2) {
  const char* dir = std::getenv("L2_PREP_DIR");
  if (!dir) GTEST_SKIP();
  engine::Driver driver(engine::DriverOptions{std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content", dir, "Start"});
  driver.Start();
  // Gives an empty name while the handle is null, not loaded or still loading, so the waits below
  // end only on a settled level.
  auto level = [] { auto* h = WorldGraphManager::Level.Handle(); return h && WorldGraphManager::Level.Loaded() && !WorldGraphManager::IsLoading() ? h->Name() : std::string(); };
  for (int i = 0; i < 400 && level() != "Level_01"; ++i) driver.Step(0.05f);
  WorldGraphManager::TryCompleteLevel();
  WorldGraphManager::TryLoadNextLevel();
  for (int i = 0; i < 400 && level() != "Level_02"; ++i) driver.Step(0.05f);
  driver.Step();
  ASSERT_EQ(level(), "Level_02");
  // Adding goal minus current progress fills exactly what is left. Names containing L2_KEEP stay
  // as they are; when it is unset, the pattern is "@@".
  for (auto* o : LevelSaveController::Instance()->SavableObjects())
    if (auto* c = dynamic_cast<OpenableContent*>(o))
      if (c->GetGameObject()->Name() != "Complete the Market Hall" && c->GetGameObject()->Name().find(std::getenv("L2_KEEP") ? std::getenv("L2_KEEP") : "@@") == std::string::npos)
        (void)c->AddToOpenProgress(c->ProgressGoal() - c->CurrentProgress());
  for (int i = 0; i < 40; ++i) driver.Step(0.05f);
  // Every stockpile with the name receives n items; a name that matches none adds nothing and
  // reports nothing.
  auto add = [](const std::string& s, const std::string& g, int n) {
    for (auto* o : LevelSaveController::Instance()->SavableObjects())
      if (auto* st = dynamic_cast<inv::Stockpile*>(o))
        if (st->GetGameObject()->Name() == s)
          for (int i = 0; i < n; ++i) st->AddItem(engine::AssetStore::Get<inv::WorldItemTypeProperty>("goods/LevelItems." + g)->GetItem(), true);
  };
  add("Apple Shelf", "Apple", 9); add("Milk Shelf", "Milk", 7); add("Juice Shelf", "Juice", 6); add("Bread Shelf", "Bread", 8);
  add("Cheese Shelf", "Cheese", 7); add("Cheese Press Input", "Milk", 3); add("Oven Input", "Flour", 3); add("Juice Press Input", "Apple", 2);
  add("Stack", "Cheese", 5);
  for (int i = 0; i < 20; ++i) driver.Step(0.05f);
  engine::AssetStore::Get<corvane::Saving::Runtime::SaveSystem>("saving/save_system")->SaveAll();
}
}
