/*
 * Commands run through the shell with their output sent to a file in a TempFolder. The file is
 * read back before the folder goes. HaveDisplayOrRerun uses this to start the test binary again
 * for one test.
 */
#include "tests/app/run_process.h"

#include <fmt/format.h>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace app_testing {

std::string Quote(const std::string& text) {
  std::string q = "'";
  // A quote closes the string, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

ProcessResult RunCommand(const std::string& commandLine) {
  TempFolder folder;
  auto log = folder.Path() / "out.txt";
  ProcessResult result;
  int status = std::system((commandLine + " >" + Quote(log.string()) + " 2>&1").c_str());
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  result.out = text.str();
  return result;
}

bool HaveDisplayOrRerun() {
  if (std::getenv("DISPLAY")) return true;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string filter = std::string(info->test_suite_name()) + "." + info->name();
  // The link is resolved here, since /proc/self in the child would name another process.
  auto r = RunCommand(fmt::format("{} {} --gtest_filter={}", Quote(SHOPFLOOR_APP_TEST_DIR "/run_in_xvfb.sh"),
                                  Quote(std::filesystem::read_symlink("/proc/self/exe").string()), filter));
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // A filter that matches no test also exits with 0.
  EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
  return false;
}

TempFolder::TempFolder() {
  std::random_device rd;
  _path = std::filesystem::temp_directory_path() / ("shopfloor-app-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error code keeps a failed removal from throwing.
  std::filesystem::remove_all(_path, ec);
}

}  // namespace app_testing
