// A damaged progress file costs the player nothing else: the run plays on and saves as usual,
// the damaged file is kept aside, and the next start resumes from the new save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/app/json_file.h"
#include "tests/app/run_process.h"
#include "tests/testing/repo_content.h"

namespace {
using app_testing::ReadJson;
using testing_support::RepoContent;
using app_testing::Quote;
using app_testing::RunCommand;
namespace fs = std::filesystem;

std::string Bot(const app_testing::TempFolder& data, const std::string& args) {
  return Quote(SHOPFLOOR_EXE) + " --content " + Quote(RepoContent().string()) + " --data-dir " + Quote(data.Path().string()) +
         " --headless --bot " + args;
}

TEST(DamagedSaveTest, ARunWithADamagedProgressFilePlaysOnSavesAndKeepsTheFileAside) {
  app_testing::TempFolder data;
  fs::path folder = data.Path() / "saves" / "main";
  fs::create_directories(folder);
  {
    std::ofstream bad(folder / "Progress.save", std::ios::binary);
    bad << "not a save";
  }
  auto report = data.Path() / "report.json";
  // Long enough for the autopilot to buy the milk shelf with the first customers' money.
  auto first = RunCommand(Bot(data, "--seed 3 --seconds 80 --report " + Quote(report.string())));
  ASSERT_EQ(first.exitCode, 0) << first.out;
  std::string kept = (folder / "Progress.save.damaged").string();
  EXPECT_NE(first.out.find("SaveSystem: Progress could not be loaded: " + (folder / "Progress.save").string()), std::string::npos)
      << first.out;
  EXPECT_NE(first.out.find("the file is kept as " + kept), std::string::npos) << first.out;
  nlohmann::json before = ReadJson(report);
  ASSERT_FALSE(before["spots"].empty()) << before.dump(1);
  std::ifstream in(kept, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "not a save");
  ASSERT_TRUE(fs::exists(folder / "Progress.save"));

  auto second = RunCommand(Bot(data, "--seed 3 --seconds 2 --report " + Quote(report.string())));
  ASSERT_EQ(second.exitCode, 0) << second.out;
  nlohmann::json after = ReadJson(report);
  EXPECT_EQ(after["balance"]["opening"], before["balance"]["end"]);
  EXPECT_TRUE(after["spots"].empty()) << after.dump(1);
  EXPECT_EQ(second.out.find("could not be loaded"), std::string::npos) << second.out;
}

}  // namespace
