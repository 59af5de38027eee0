// shopfloor-save on a level save the game wrote: level keys, then each savable GUID with its
// record's fields.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "engine/fields_json.h"
#include "game/saving/cross_level_save.h"
#include "game/saving/stockpile_save.h"
#include "saving/binary_serializer.h"
#include "tests/game/saving/store_level_fixture.h"

namespace {

using corvane::Saving::Runtime::BinarySerializer;
using corvane::Saving::Runtime::Value;
using Game::Scripts::Runtime::InventorySystem::StockpileSave;
using Game::Scripts::Runtime::Saving::CrossLevelSave;

// Runs the tool as a separate process. The base fixture supplies just the temporary folder and the
// save path: Start() is not called, and the test writes the save file itself.
class SaveToolTest : public store_level_test::StoreLevelTest {
 protected:
  void SetUp() override {
#ifndef SHOPFLOOR_SAVE_TOOL
    // Skipping returns from SetUp, so neither the base set-up nor the test body runs.
    GTEST_SKIP() << "shopfloor-save is not built";
#endif
    StoreLevelTest::SetUp();
  }
  static std::string Dump(const std::string& file, int& exit) {
#ifdef SHOPFLOOR_SAVE_TOOL
    // Error output is merged into the captured text, so a failed run shows its message in the
    // assertion on the exit code.
    std::string command = std::string(SHOPFLOOR_SAVE_TOOL) + " dump " + file + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    while (std::size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    // pclose gives a wait status, not an exit code, so it is decoded first. A process that did not
    // exit normally is reported as -1.
    int status = pclose(pipe);
    exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
#else
    exit = -1;
    (void)file;
    return {};
#endif
  }
};

TEST_F(SaveToolTest, DumpShowsALevelSaveByLevelAndSavableGuid) {
  StockpileSave shelf;
  shelf.itemsGuids = {"apple", "milk"};
  CrossLevelSave::Records first;
  // The level holds one class record and one plain number, and the second level is empty, so three
  // shapes of output are covered.
  first.Add("shelf", Value::Of(shelf));
  first.Add("cash", Value::Of(std::int32_t{4}));
  CrossLevelSave::Entries entries{{"Level_a", Value::Of(first)}, {"Level_b", Value::Of(CrossLevelSave::Records{})}};
  WriteSaveFile(BinarySerializer().Serialize(Value::Of(entries)));
  int exit = 0;
  std::string out = Dump(SaveFile().generic_string(), exit);
  ASSERT_EQ(exit, 0) << out;
  // ordered_json keeps keys as they were read and compares them in sequence, so "shelf" must come
  // before "cash"; a plain json object would sort them and hide a wrong order.
  auto j = nlohmann::ordered_json::parse(out)["entries"];
  EXPECT_EQ(j, nlohmann::ordered_json::parse(R"({
    "Level_a": {"shelf": {"$class": "Game.Scripts.Runtime.InventorySystem.StockpileSave", "itemsGuids": ["apple", "milk"]},
                "cash": 4},
    "Level_b": {}})"));  // in stored order
}

}  // namespace
