/*
 * Prints one save file as JSON, or tests a folder of them and writes a verdict for each. Both
 * commands take the bytes from ReadFile, which hands a failure back as text, and parse them with
 * ReadStream. Dump turns a failure of either into a ToolError, while Check prints it and goes on
 * to the next file. Check then passes the same bytes to GameRefusal, which deserializes them
 * afresh and has a saveable take the result.
 */
#include "app/shopfloor_save/commands.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "saving/binary_serializer.h"
#include "saving/format/format_exception.h"
#include "saving/format/stream_json.h"
#include "saving/format/stream_reader.h"
#include "saving/static_container.h"

namespace shopfloor_save {
namespace fs = std::filesystem;
namespace Nrbf = corvane::Saving::Runtime::Nrbf;
using corvane::Saving::Runtime::BinarySerializer;
using corvane::Saving::Runtime::StaticContainer;
using corvane::Saving::Runtime::Value;

namespace {

std::string Count(std::size_t n, const char* one, const char* many) { return fmt::format("{} {}", n, n == 1 ? one : many); }

// The file's bytes; "" when read, else why not.
std::string ReadFile(const fs::path& path, std::vector<std::uint8_t>& bytes) {
  // The size is tested before anything is read, so an oversized file never fills memory. If the
  // size cannot be had, the code goes on and leaves the failure to the opening below.
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (!ec && size > Nrbf::MAX_STREAM_BYTES)
    return fmt::format("{} has {}; save files have at most {}", path.generic_string(), Count(size, "byte", "bytes"), Nrbf::MAX_STREAM_BYTES);
  std::ifstream in(path, std::ios::binary);
  if (!in) return path.generic_string() + ": cannot be opened (" + std::strerror(errno) + ")";
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return path.generic_string() + ": cannot be read";
  return {};
}

// Why the game would refuse the stream it can read; "" when it would load it.
std::string GameRefusal(const std::vector<std::uint8_t>& bytes, const fs::path& file, const GameContent* content) {
  std::string name = file.generic_string();
  try {
    Value stored = BinarySerializer().Deserialize(bytes, name);
    std::string id = file.stem().string();
    // The file name without its extension serves as the save ID. A file whose ID has no saveable,
    // or one checked without content, passes once it deserializes. The saveable from the content
    // is filled in place, not a copy of it, so a check changes its state.
    if (id == StaticContainer::ID_VALUE) {
      StaticContainer container;
      container.DeserializeWithoutType(stored);
    } else if (content) {
      auto it = content->saveables.find(id);
      if (it != content->saveables.end()) it->second->DeserializeWithoutType(stored);
    }
    return {};
  } catch (const std::exception& e) {
    std::string what = e.what();
    // Puts the file name in front unless the message already starts with it, so that the line
    // names the file once.
    return what.rfind(name + ": ", 0) == 0 ? what : name + ": " + what;
  }
}

}  // namespace

void Dump(const fs::path& file, const DumpOptions& options, const GameContent* content, std::ostream& out) {
  std::error_code ec;
  // With an error code these queries return false instead of throwing, so a path that cannot be
  // examined ends as "no such file" below.
  if (fs::is_directory(file, ec))
    throw ToolError(file.generic_string() + " is a folder; dump shows one save file (check shows a folder)");
  if (!fs::exists(file, ec)) throw ToolError(file.generic_string() + ": no such file");
  std::vector<std::uint8_t> bytes;
  if (std::string error = ReadFile(file, bytes); !error.empty()) throw ToolError(error);
  Nrbf::Stream stream;
  try {
    stream = Nrbf::ReadStream(bytes, file.generic_string());
  } catch (const Nrbf::FormatException& e) {
    throw ToolError(std::string("damaged: ") + e.what());
  }
  Nrbf::JsonOptions json;
  json.raw = options.raw;
  json.names = content ? &content->names : nullptr;
  // A key-value save (a level save among them) also shows as "entries": each key with its
  // value in plain JSON.
  auto shown = nlohmann::ordered_json::parse(Nrbf::StreamToJson(stream, json).dump());
  // Null means the stream has no entries to show, and the key is then left out. Otherwise
  // ordered_json appends it after the stream's own keys.
  nlohmann::ordered_json entries = Nrbf::EntriesToJson(stream);
  if (!entries.is_null()) shown["entries"] = std::move(entries);
  out << shown.dump(2) << "\n";
}

int Check(const fs::path& folder, const GameContent* content, std::ostream& out) {
  std::error_code ec;
  if (!fs::exists(folder, ec)) throw ToolError(folder.generic_string() + ": no such folder");
  if (!fs::is_directory(folder, ec)) throw ToolError(folder.generic_string() + " is not a folder; check takes a save folder");
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // A failed step ends the loop above with the error still set. Stopping here keeps a partial
  // listing from passing for the whole folder.
  if (ec) throw ToolError(folder.generic_string() + ": cannot be listed (" + ec.message() + ")");
  // Directory iteration has no specified order; sorting gives the same report for the same files.
  std::sort(files.begin(), files.end());
  int bad = 0, saves = 0;
  for (const fs::path& file : files) {
    std::string name = file.generic_string();
    // The comparison is exact, so "a.SAVE" is skipped too. Skipped files count neither as saves
    // nor as bad.
    if (file.extension() != ".save") {
      out << "skipped  " << name << ": not a save file\n";
      continue;
    }
    ++saves;
    std::vector<std::uint8_t> bytes;
    if (std::string error = ReadFile(file, bytes); !error.empty()) {
      out << "damaged  " << error << "\n";
      ++bad;
      continue;
    }
    Nrbf::Stream stream;
    try {
      stream = Nrbf::ReadStream(bytes, name);
    } catch (const Nrbf::FormatException& e) {
      out << "damaged  " << e.what() << "\n";
      ++bad;
      continue;
    }
    // Runs only on a stream that could be read, which keeps "refused" apart from "damaged".
    if (std::string refusal = GameRefusal(bytes, file, content); !refusal.empty()) {
      out << "refused  " << refusal << "\n";
      ++bad;
      continue;
    }
    const Nrbf::ObjectRecord* root = stream.Find(stream.rootId);
    out << "ok       " << name << ": " << Nrbf::PrintableText(Nrbf::ShortTypeName(Nrbf::RecordTypeText(stream, *root))) << ", "
        << Count(stream.objects.size(), "object", "objects") << ", " << Count(bytes.size(), "byte", "bytes") << "\n";
  }
  // A folder with nothing but skipped files also ends here, after their lines are printed.
  if (saves == 0) throw ToolError("no save files (*.save) in " + folder.generic_string());
  // An exit code, not a count: three bad files still give 1.
  return bad ? 1 : 0;
}

}  // namespace shopfloor_save
