// Seeded headless runs of the level flow repeat exactly, and --report writes the economy
// report with every field and a timeline row every ten game seconds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/app/run_process.h"

namespace {
using app_testing::Quote;
using app_testing::RunCommand;
using Json = nlohmann::ordered_json;

// An unset or empty SHOPFLOOR_CONTENT falls back to the folder compiled in, so the tests also run
// without any environment set up.
std::string Content() {
  const char* dir = std::getenv("SHOPFLOOR_CONTENT");
  return dir && *dir ? dir : SHOPFLOOR_CONTENT_DIR;
}

// Builds one shell command line. The paths set here are quoted, but args is appended as it stands,
// so a caller that puts a path into it has to quote that path itself.
std::string Game(const std::filesystem::path& data, const std::string& args) {
  return Quote(SHOPFLOOR_EXE) + " --content " + Quote(Content()) + " --data-dir " + Quote(data.string()) +
         " --headless --bot " + args;
}

// Binary mode keeps the bytes unchanged for the comparisons. A file that cannot be opened gives an
// empty string, not an error.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file below the folder by its relative path, with its bytes.
std::map<std::string, std::string> Files(const std::filesystem::path& folder) {
  // Keys are relative to the folder, so the trees of two runs can be compared although their roots
  // differ: data0/saves/main/Progress.save and data1/saves/main/Progress.save both become
  // main/Progress.save.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().lexically_relative(folder).string()] = Read(entry.path());
  return files;
}

TEST(EconomyReportTest, TwoRunsWithTheSameSeedWriteTheSameSavesAndReports) {
  app_testing::TempFolder temp;
  std::map<std::string, std::string> saves[2];
  std::string reports[2];
  for (int run = 0; run < 2; ++run) {
    // Each run gets a data folder of its own. With a shared one the second run would find the
    // saves of the first and would not start from the same state.
    auto data = temp.Path() / ("data" + std::to_string(run));
    auto report = temp.Path() / ("report" + std::to_string(run) + ".json");
    // Ends in level 1, so the level save holds what its shelves, trays and sources hold.
    auto r = RunCommand(Game(data, "--seed 1234 --seconds 15 --report " + Quote(report.string())));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    saves[run] = Files(data / "saves");
    reports[run] = Read(report);
  }
  // Two empty maps would compare equal, so the comparison below means something only once saves
  // are known to exist.
  ASSERT_FALSE(saves[0].empty());
  for (const char* file : {"main/Progress.save", "main/Levels.save", "main/STATIC_CONTAINER.save"})
    EXPECT_TRUE(saves[0].count(file)) << file;
  // Map equality covers both the set of file names and the bytes of each file, so an extra or
  // missing save fails as well as a changed one.
  EXPECT_EQ(saves[0], saves[1]);
  EXPECT_EQ(reports[0], reports[1]);
}

TEST(EconomyReportTest, TheReportHoldsEveryFieldAndARowEveryTenSeconds) {
  app_testing::TempFolder temp;
  auto file = temp.Path() / "report.json";
  auto r = RunCommand(Game(temp.Path() / "data", "--seed 5 --seconds 35 --report " + Quote(file.string())));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("shopfloor: economy report written to " + file.string() + "\n"), std::string::npos) << r.out;
  // Parsing throws on an empty or malformed report, which fails the test here.
  Json report = Json::parse(Read(file));

  const std::map<std::string, std::vector<std::string>> groups = {
      {"customers", {"spawned", "served", "left", "sentHome", "inside"}},
      {"goods", {"produced", "sold", "thrownAway", "onShelves"}},
      {"cash", {"paidByCustomers", "collected", "leftOnPiles", "leftInClosedLevels", "banknotesMintedAtZeroCash"}},
      {"balance", {"opening", "end"}},
  };
  // The report is not const, so indexing a missing key adds a null instead of failing. Null is not
  // an integer, so a missing field ends up as a failed expectation that names it.
  for (const auto& [group, fields] : groups)
    for (const std::string& field : fields)
      EXPECT_TRUE(report[group][field].is_number_integer()) << group << "." << field << " in " << report.dump(1);
  for (const char* field : {"spent", "levelCompletions", "frames"})
    EXPECT_TRUE(report[field].is_number_integer()) << field;
  EXPECT_EQ(report["seed"], 5);
  for (const char* field : {"longestVisitSeconds", "oldestInsideSeconds"})
    EXPECT_TRUE(report["customers"][field].is_number()) << field;
  EXPECT_EQ(report["gameSeconds"], 35.0);
  // The run steps 60 frames for each game second, so 35 seconds make 2100 frames.
  EXPECT_EQ(report["frames"], 35 * 60);
  EXPECT_TRUE(report["spots"].is_array());
  EXPECT_EQ(report["invariantsBroken"], "");
  // 35 s into level 1 the autopilot is still in the guided start: no level is completed, and
  // the balance is what it has collected less what it has spent.
  EXPECT_EQ(report["levelCompletions"], 0);
  EXPECT_EQ(report["balance"]["end"].get<long long>(), report["balance"]["opening"].get<long long>() +
                                                           report["cash"]["collected"].get<long long>() -
                                                           report["spent"].get<long long>());

  ASSERT_TRUE(report["timeline"].is_array());
  std::vector<double> seconds;
  for (const Json& row : report["timeline"]) {
    seconds.push_back(row["second"].get<double>());
    for (const char* field : {"balance", "customersInside", "goodsOnShelves"})
      EXPECT_TRUE(row[field].is_number_integer()) << field << " in " << row.dump();
    EXPECT_TRUE(row["oldestInsideSeconds"].is_number()) << row.dump();
  }
  // The row at 0 is the state at the start, and the next one after 30 would be due at 40, beyond
  // the 35 seconds of this run. Exact comparison of the doubles works because the rows carry whole
  // multiples of ten.
  EXPECT_EQ(seconds, (std::vector<double>{0, 10, 20, 30}));
}

TEST(EconomyReportTest, AReportIntoAMissingFolderIsRefusedBeforeTheRun) {
  app_testing::TempFolder temp;
  auto file = temp.Path() / "no such folder" / "report.json";
  auto r = RunCommand(Game(temp.Path() / "data", "--seconds 1 --report " + Quote(file.string())));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("shopfloor: the folder of the report does not exist: " + file.parent_path().string() + "\n"),
            std::string::npos)
      << r.out;
  // The saves folder stands for a started run: the refusal has to come before anything is written
  // there.
  EXPECT_FALSE(std::filesystem::exists(temp.Path() / "data" / "saves")) << "the run started";
}

}  // namespace
