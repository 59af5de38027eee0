#include "tests/app/run_process.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace app_testing {

std::string Quote(const std::string& text) {
  std::string q = "'";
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

TempFolder::TempFolder() {
  std::random_device rd;
  _path = std::filesystem::temp_directory_path() / ("shopfloor-app-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(_path, ec);
}

}  // namespace app_testing
