// Replays the fuzzer's seed corpus and every reproducer of a fault found by fuzzing as an
// ordinary test, so a fixed fault stays fixed: each file must be read or refused with an
// engine error, and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fuzz/read_save_input.h"

namespace {
namespace fs = std::filesystem;

std::vector<fs::path> FuzzInputs() {
  std::vector<fs::path> files;
  for (const char* dir : {"corpus/save_read", "reproducers/save_read"}) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(SHOPFLOOR_FUZZ_DIR) / dir, ec))
      if (e.is_regular_file()) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzCorpusTest : public testing::TestWithParam<fs::path> {};

TEST_P(FuzzCorpusTest, IsReadOrRefused) {
  std::ifstream in(GetParam(), std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(bytes.empty() && fs::file_size(GetParam()) > 0) << "cannot read " << GetParam();
  EXPECT_NO_THROW(shopfloor_fuzz::ReadSaveInput(bytes));
}

TEST(FuzzCorpusListTest, HasSeedsAndReproducers) {
  auto files = FuzzInputs();
  auto in = [&](const char* dir) {
    return std::any_of(files.begin(), files.end(), [&](const fs::path& p) { return p.parent_path().parent_path().filename() == dir; });
  };
  EXPECT_TRUE(in("corpus"));
  EXPECT_TRUE(in("reproducers"));
}

std::string TestName(const testing::TestParamInfo<fs::path>& info) {
  std::string name = info.param.parent_path().parent_path().filename().string() + "_" + info.param.stem().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, FuzzCorpusTest, testing::ValuesIn(FuzzInputs()), TestName);

}  // namespace
