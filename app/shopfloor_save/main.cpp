// shopfloor-save: inspects save files with the stream reader alone, so any well-formed
// stream can be shown, whatever classes it names.
//
//   shopfloor-save dump FILE   the file as JSON; a key-value save (a level save among them)
//                              also as "entries", each key with its value in plain JSON
//   shopfloor-save check DIR   one line per file of a save folder ("ok" or what is wrong);
//                              exits with 1 when any file is damaged
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "saving/format/format_exception.h"
#include "saving/format/stream_json.h"
#include "saving/format/stream_reader.h"

namespace {
namespace fs = std::filesystem;
namespace Nrbf = corvane::Saving::Runtime::Nrbf;

bool ReadFile(const fs::path& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.generic_string() + ": cannot open the file";
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

int Usage() {
  std::cerr << "usage: shopfloor-save dump FILE\n       shopfloor-save check DIR\n";
  return 2;
}

int Dump(const fs::path& file) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!ReadFile(file, bytes, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  try {
    Nrbf::Stream stream = Nrbf::ReadStream(bytes, file.generic_string());
    auto out = nlohmann::ordered_json::parse(Nrbf::StreamToJson(stream).dump());
    nlohmann::ordered_json entries = Nrbf::EntriesToJson(stream);
    if (!entries.is_null()) out["entries"] = std::move(entries);
    std::cout << out.dump(2) << "\n";
    return 0;
  } catch (const Nrbf::FormatException& e) {
    std::cerr << "damaged: " << e.what() << "\n";
    return 1;
  }
}

int Check(const fs::path& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    std::cerr << dir.generic_string() << ": not a folder\n";
    return 1;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  int damaged = 0;
  for (const fs::path& file : files) {
    std::string name = file.generic_string();
    if (file.extension() != ".save") {
      std::cout << "skipped  " << name << ": not a save file\n";
      continue;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadFile(file, bytes, error)) {
      std::cout << "damaged  " << error << "\n";
      ++damaged;
      continue;
    }
    try {
      Nrbf::Stream stream = Nrbf::ReadStream(bytes, name);
      const Nrbf::ObjectRecord* root = stream.Find(stream.rootId);
      std::cout << "ok       " << name << ": " << Nrbf::RecordTypeText(stream, *root) << ", " << stream.objects.size()
                << " objects, " << bytes.size() << " bytes\n";
    } catch (const Nrbf::FormatException& e) {
      std::cout << "damaged  " << e.what() << "\n";
      ++damaged;
    }
  }
  return damaged ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  std::string command = argv[1];
  if (command == "dump") return Dump(argv[2]);
  if (command == "check") return Check(argv[2]);
  return Usage();
}
