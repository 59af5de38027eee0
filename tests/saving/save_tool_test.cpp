// Runs the built shopfloor-save program on files the save system wrote and on damaged ones.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "saving/adaptable_save.h"
#include "saving/binary_serializer.h"
#include "saving/data_model_save.h"
#include "tests/saving/save_system_fixture.h"
#include "tests/saving/size_bombs.h"

namespace {
namespace fs = std::filesystem;
using corvane::Saving::Runtime::AdaptableSave;
using corvane::Saving::Runtime::Array;
using corvane::Saving::Runtime::BinarySerializer;
using corvane::Saving::Runtime::MemberSaveRecord;
using corvane::Saving::Runtime::Value;
using saving_tests::SaveSystemTest;

// An exit of -1 means that the tool was not built, could not be started or did not end normally;
// the tool's own codes are 0, 1 and 2.
struct ToolRun {
  int exit;
  std::string out;
  std::string err;
};

// Captures both output streams of one run. The pipe carries stdout alone, so stderr goes to a file
// in the scratch folder. The arguments pass through the shell as they stand and are split at
// spaces.
ToolRun Tool(const std::string& args, const fs::path& scratch) {
#ifdef SHOPFLOOR_SAVE_TOOL
  fs::path errFile = scratch / "tool.stderr";
  std::string command = std::string(SHOPFLOOR_SAVE_TOOL) + " " + args + " 2>" + errFile.string();
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "", ""};
  std::string out;
  std::array<char, 4096> buf;
  while (std::size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  // Waits for the program to end, so its stderr file is complete before it is read below.
  int status = pclose(pipe);
  std::ifstream in(errFile);
  std::string err{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, err};
#else
  (void)args;
  (void)scratch;
  return {-1, "", ""};
#endif
}

// Text without a line break comes back whole, because find then gives npos and substr takes
// everything.
std::string FirstLine(const std::string& s) { return s.substr(0, s.find('\n')); }
// Counts line breaks, so a last line without one is not counted.
int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// Starts each test with a folder the save system wrote itself: the static container with coins set
// to 7, and A with one entry. Logging is turned off because these tests look at the tool's output
// and not at the system's.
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
  // The stderr file lands in the data folder, above the save folder, so it does not mix with the
  // files that check looks at.
  ToolRun Run(const std::string& args) const { return Tool(args, driver->DataDir()); }
  std::string Folder() const { return (driver->DataDir() / "saves" / "save").generic_string(); }
};

TEST_F(SaveToolTest, DumpPrintsTheStreamAsJson) {
  ToolRun r = Run("dump " + SavePath("save", "STATIC_CONTAINER"));
  // Stops here with the tool's message if the run failed, as there would be no JSON to parse.
  ASSERT_EQ(r.exit, 0) << r.err;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["root"]["$array"], "corvane.Saving.Runtime.AdaptableSave+Entry[]");
  const auto& entry = j["root"]["items"][0];
  EXPECT_EQ(entry["$class"], "corvane.Saving.Runtime.AdaptableSave+Entry");
  EXPECT_EQ(entry["$library"], "corvane.Saving.Runtime");
  EXPECT_EQ(entry["members"]["key"], "coins");
  EXPECT_EQ(entry["members"]["value"]["$type"], "Int32");
  EXPECT_EQ(entry["members"]["value"]["value"], 7);
  // The plain dump shortens the library to the part before the first comma; --raw keeps the full
  // name as stored.
  ToolRun raw = Run("dump --raw " + SavePath("save", "STATIC_CONTAINER"));
  EXPECT_EQ(nlohmann::json::parse(raw.out)["root"]["items"][0]["$library"],
            "corvane.Saving.Runtime, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
}

// Data models and members are named as the content names them (the suite runs with the
// game's content).
TEST_F(SaveToolTest, DumpNamesDataModelsAndMembersFromTheContent) {
  // Two levels are named: the entry's key leads to the data model and the member's guid to the
  // field inside it. The names are added as $name, and the guid stays in the output.
  Array<MemberSaveRecord> members{{"a4c123b1-612d-4272-8137-1c60e1143f4b", Value::Of(std::string("Level_02"))}};
  Array<AdaptableSave::Entry> entries{{"9029d2dc359ffcb4d89baf599560acdf", Value::Of(members)}};
  // Written straight to disk, since no saveable with this ID is listed in the system.
  WriteBytes(SavePath("save", "Progress"), BinarySerializer().Serialize(Value::Of(entries)));
  ToolRun r = Run("dump " + SavePath("save", "Progress"));
  ASSERT_EQ(r.exit, 0) << r.err;
  const auto dump = nlohmann::json::parse(r.out);
  const auto& entry = dump["root"]["items"][0];
  EXPECT_EQ(entry["$name"], "SceneManagerModel");
  const auto& member = entry["members"]["value"]["items"][0];
  EXPECT_EQ(member["$name"], "SceneManagerModel.NextSceneGUID");
  EXPECT_EQ(member["members"]["guid"], "a4c123b1-612d-4272-8137-1c60e1143f4b");
}

TEST_F(SaveToolTest, DumpEscapesTextThatIsNotUtf8) {
  // An object array of a string with invalid bytes and a Char that is a lone surrogate.
  saving_tests::StreamBytes w;
  // ED A0 80 appears twice and is shown in two ways. As a Char it decodes to one code unit: 0xD
  // shifted left by 12 plus 0x20 shifted left by 6 is 0xD800. Inside the string the same bytes are
  // not valid UTF-8 and are escaped one by one.
  w.Header().U8(16).I32(1).I32(2).U8(6).I32(2).Str("\xFF ok \xED\xA0\x80").U8(8).U8(3).U8(0xED).U8(0xA0).U8(0x80).End();
  WriteBytes(SavePath("save", "Text"), w.b);
  ToolRun r = Run("dump " + SavePath("save", "Text"));
  ASSERT_EQ(r.exit, 0) << r.err;
  auto items = nlohmann::json::parse(r.out)["root"]["items"];
  // The doubled backslashes are C++ escapes: the parsed text holds a single backslash before each
  // xFF-style code.
  EXPECT_EQ(items[0], "\\xFF ok \\xED\\xA0\\x80");
  EXPECT_EQ(items[1]["value"], "\\uD800");
}

TEST_F(SaveToolTest, CheckTellsOkDamagedAndRefusedApart) {
  ToolRun good = Run("check " + Folder());
  EXPECT_EQ(good.exit, 0) << good.out << good.err;
  auto bytes = ReadBytes(SavePath("save", "A"));
  // Losing the last three bytes leaves the stream without its proper end, which counts as damaged
  // and not as refused.
  bytes.resize(bytes.size() - 3);
  WriteBytes(SavePath("save", "A"), bytes);
  // Well-formed streams the game would not load: a class outside the allow-list, and a
  // static container that holds a number.
  WriteBytes(SavePath("save", "Foreign"), saving_tests::StreamBytes()
                                              .Header().U8(4).I32(1).Str("System.Diagnostics.Process").I32(1).Str("m").U8(0).U8(8).I32(5)
                                              .End().b);
  // The container's file has to hold an array of entries. A number reads without error but cannot
  // be cast to one, so the file is refused.
  WriteBytes(SavePath("save", "STATIC_CONTAINER"), BinarySerializer().Serialize(Value::Of(std::int32_t{3})));
  auto text = BinarySerializer().Serialize(Value::Of(std::string("x")));
  WriteBytes(SavePath("save", "Text"), text);
  // One run reports all the files: a bad one does not end the check, but it does turn the exit
  // code into 1.
  ToolRun r = Run("check " + Folder());
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.out.find("damaged  " + SavePath("save", "A") + ": offset "), std::string::npos) << r.out;
  // The offset is where the refused class record starts, directly after the stream header.
  EXPECT_NE(r.out.find("refused  " + SavePath("save", "Foreign") + ": offset 17: type System.Diagnostics.Process is not allowed"),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find("refused  " + SavePath("save", "STATIC_CONTAINER") + ": Unable to cast object of type 'System.Int32'"),
            std::string::npos) << r.out;
  // The status words are padded to nine characters so that the paths line up.
  EXPECT_NE(r.out.find("ok       " + SavePath("save", "Text") + ": System.String, 1 object, " + std::to_string(text.size()) + " bytes\n"),
            std::string::npos) << r.out;
  ToolRun dump = Run("dump " + SavePath("save", "A"));
  EXPECT_EQ(dump.exit, 1);
  // For a single file the same damage goes to stderr, as one line that starts with the program's
  // name.
  EXPECT_EQ(dump.err.rfind("shopfloor-save: damaged: " + SavePath("save", "A") + ": offset ", 0), 0u) << dump.err;
  EXPECT_EQ(Lines(dump.err), 1);
}

// One command line and what it should give. Exit 1 is for a path the command cannot use, 2 for a
// wrong command line and 0 for help.
struct BadStart {
  const char* name;
  std::string args;
  int exit;
  std::string firstLine;  // of stderr, or of stdout for --help
  bool usageFollows;
};

TEST_F(SaveToolTest, BadStartsExitWithOneLineAndTheUsage) {
  fs::path empty = driver->DataDir() / "empty";
  fs::create_directories(empty);
  std::string missing = (driver->DataDir() / "missing.save").generic_string();
  const std::vector<BadStart> cases = {
      {"dump of a folder", "dump " + Folder(), 1,
       "shopfloor-save: " + Folder() + " is a folder; dump shows one save file (check shows a folder)", false},
      {"check of an empty folder", "check " + empty.generic_string(), 1,
       "shopfloor-save: no save files (*.save) in " + empty.generic_string(), false},
      {"dump of a missing file", "dump " + missing, 1, "shopfloor-save: " + missing + ": no such file", false},
      {"check of a missing folder", "check " + missing, 1, "shopfloor-save: " + missing + ": no such folder", false},
      {"no arguments", "", 2, "shopfloor-save: no command given", true},
      {"unknown command", "show x", 2, "shopfloor-save: unknown command 'show'", true},
      {"missing argument", "dump", 2, "shopfloor-save: dump needs a save file", true},
      {"--help", "--help", 0, "usage: shopfloor-save dump [--raw] [--content DIR] FILE", false},
      {"-h", "-h", 0, "usage: shopfloor-save dump [--raw] [--content DIR] FILE", false},
  };
  for (const BadStart& c : cases) {
    SCOPED_TRACE(c.name);
    ToolRun r = Run(c.args);
    EXPECT_EQ(r.exit, c.exit);
    // Help is a normal answer and goes to stdout; the complaints go to stderr.
    const std::string& text = c.exit == 0 ? r.out : r.err;
    EXPECT_EQ(FirstLine(text), c.firstLine);
    if (c.exit == 0) {
      EXPECT_TRUE(r.err.empty()) << r.err;
    } else if (c.usageFollows) {
      // The leading line break makes sure that the usage starts on a line of its own below the
      // message.
      EXPECT_NE(text.find("\nusage: shopfloor-save dump"), std::string::npos) << text;
    } else {
      EXPECT_EQ(Lines(text), 1) << text;
    }
    // A failed command leaves stdout empty, so a program reading the JSON gets no partial result.
    if (c.exit == 1) {
      EXPECT_TRUE(r.out.empty()) << r.out;
    }
  }
}

}  // namespace
