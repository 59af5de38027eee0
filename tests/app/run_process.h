// Runs a shell command line and collects its exit code and output, for the tests that start
// the game executable.
#pragma once

#include <filesystem>
#include <string>

namespace app_testing {

struct ProcessResult {
  int exitCode = -1;
  std::string out;  // standard output and error together
};

ProcessResult RunCommand(const std::string& commandLine);
// A fresh, empty folder under the system's temporary folder, removed by the destructor.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};
std::string Quote(const std::string& text);
// True when this process has a display; otherwise runs the current test again on a virtual
// one (run_in_xvfb.sh), checks that run and returns false.
bool HaveDisplayOrRerun();

}  // namespace app_testing
