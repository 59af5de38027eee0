// Runs the built shopfloor-save program on files the save system wrote.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "saving/adaptable_save.h"
#include "tests/saving/save_system_fixture.h"

namespace {
using corvane::Saving::Runtime::Value;
using saving_tests::SaveSystemTest;

struct ToolRun {
  int exit;
  std::string out;
};

ToolRun Tool(const std::string& args) {
#ifdef SHOPFLOOR_SAVE_TOOL
  std::string command = std::string(SHOPFLOOR_SAVE_TOOL) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, ""};
  std::string out;
  std::array<char, 4096> buf;
  while (std::size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
#else
  (void)args;
  return {-1, ""};
#endif
}

class SaveToolTest : public SaveSystemTest {
 protected:
  void SetUp() override {
#ifndef SHOPFLOOR_SAVE_TOOL
    GTEST_SKIP() << "shopfloor-save is not built";
#endif
    SaveSystemTest::SetUp();
    system->SetLogEvents(false);
    system->Saves().emplace_back(a);
    system->Init();
    a->Data() = {"apple"};
    corvane::Saving::Runtime::SaveSystem::Container()->SetInt("coins", 7);
    system->SaveAll();
  }
};

TEST_F(SaveToolTest, DumpPrintsTheStreamAsJson) {
  ToolRun r = Tool("dump " + SavePath("save", "STATIC_CONTAINER"));
  ASSERT_EQ(r.exit, 0) << r.out;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["root"]["$array"], "corvane.Saving.Runtime.AdaptableSave+Entry[]");
  const auto& entry = j["root"]["items"][0];
  EXPECT_EQ(entry["$class"], "corvane.Saving.Runtime.AdaptableSave+Entry");
  EXPECT_EQ(entry["members"]["key"], "coins");
  EXPECT_EQ(entry["members"]["value"]["$type"], "Int32");
  EXPECT_EQ(entry["members"]["value"]["value"], 7);
}

TEST_F(SaveToolTest, CheckReportsEveryFileAndExplainsTheDamagedOne) {
  std::string folder = (driver->DataDir() / "saves" / "save").generic_string();
  EXPECT_EQ(Tool("check " + folder).exit, 0);
  auto bytes = ReadBytes(SavePath("save", "A"));
  bytes.resize(bytes.size() - 3);
  WriteBytes(SavePath("save", "A"), bytes);
  ToolRun r = Tool("check " + folder);
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.out.find("damaged  " + SavePath("save", "A") + ": offset "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ok       " + SavePath("save", "STATIC_CONTAINER")), std::string::npos) << r.out;
  ToolRun dump = Tool("dump " + SavePath("save", "A"));
  EXPECT_EQ(dump.exit, 1);
  EXPECT_EQ(dump.out.rfind("damaged: " + SavePath("save", "A") + ": offset ", 0), 0u) << dump.out;
}

}  // namespace
