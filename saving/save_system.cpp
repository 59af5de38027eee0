/*
 * Runs the load and save cycle: Init registers the saveables, loads them, and then hooks SaveAll
 * to the auto-saver and the triggers. SaveFile serializes a value into a reused buffer and
 * replaces the file in the current sub-folder; LoadFile reads such a file back. The container and
 * the serializer are shared by the whole process, while the current sub-folder index decides where
 * file paths point. LoadAll and SaveAll handle errors per saveable, so one that fails does not
 * stop the rest.
 */
#include "saving/save_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/common/guid_field.h"
#include "core/startup/sub_systems_project_settings.h"
#include "engine/asset_store.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/startup.h"
#include "engine/math.h"
#include "engine/statics.h"
#include "engine/type_registration.h"
#include "saving/format/format_exception.h"
#include "saving/format/stream_reader.h"
#include "saving/static_container.h"

namespace corvane::Saving::Runtime {

namespace fs = std::filesystem;

ENGINE_REGISTER_TYPE(SaveSystem, "SaveSystem");

engine::Event<> SaveSystem::onBeforeSave;

namespace {
// Made anew by each Init, and dropped by the statics reset or by the destructor of the system it
// belongs to.
std::unique_ptr<StaticContainer> g_container;

BinarySerializer& SharedSerializer() {
  // Built on first use, so callers do not depend on the order in which statics are initialized.
  static BinarySerializer serializer;
  return serializer;
}

// Saveables in the content that no save system starts would silently never be saved.
const bool g_settingsCheck = engine::Startup::Register(engine::StartupPhase::TypesLoaded, "SaveSystem.CheckSettings", [] {
  std::vector<SaveableBase*> saves = engine::AssetStore::All<SaveableBase>();
  if (saves.empty()) return;
  // Missing settings and settings that list no SaveSystem both end at the throw below.
  if (auto* settings = Common::Runtime::SubSystemsProjectSettings::Get())
    for (const auto& s : settings->SubSystems())
      if (dynamic_cast<SaveSystem*>(s.Get())) return;
  throw engine::ContentException("the content has saveables ('" + saves.front()->Id() +
                                 "') but no \"SubSystems\" settings that start a SaveSystem: nothing would be saved");
});

// Initializing this constant is what registers the reset. Without it, the container, the listeners
// and the binder of one run would carry over into the next.
const bool g_reset = [] {
  engine::Statics::OnReset([] {
    g_container.reset();
    SaveSystem::onBeforeSave.Clear();
    SharedSerializer().SetBinder(nullptr);
  });
  return true;
}();

// Takes the error number as an argument because cleanup calls such as close and unlink may change
// errno before the message is built.
[[noreturn]] void FailIO(const std::string& what, const std::string& path, int error) {
  throw engine::IOException(what + " '" + path + "': " + std::strerror(error));
}

// Writes bytes to path through a temporary file in the same folder: the old file stays
// whole until the new one is complete on disk.
void WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::string temp = path + ".tmp";
  // Being in the same folder keeps the later rename within one file system, where it swaps the
  // files in one step. O_TRUNC drops what an interrupted write may have left in the temporary
  // file.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) FailIO("Could not create file", temp, errno);
  std::size_t done = 0;
  // One write may take fewer bytes than asked. If 4096 of 10000 bytes go out, done becomes 4096
  // and the next call offers the remaining 5904.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      // A signal came before anything was written, so the same range is tried again.
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      FailIO("Could not write file", temp, error);
    }
    done += static_cast<std::size_t>(n);
  }
  // The data must be on disk before the rename, or a power loss could leave the final name on an
  // incomplete file.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    FailIO("Could not write file", temp, error);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    FailIO("Could not replace file", path, error);
  }
  // The rename is only durable once the folder's entry is on disk.
  std::string folder = fs::path(path).parent_path().string();
  // A bare file name has an empty parent path, which means the working directory.
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // From here on the new file is already in place, so a failure reports doubtful durability, not a
  // lost save.
  if (dir < 0) FailIO("Could not open folder", folder, errno);
  if (::fsync(dir) != 0) {
    int error = errno;
    ::close(dir);
    FailIO("Could not sync folder", folder, error);
  }
  ::close(dir);
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::error_code ec;
  // A missing file, a folder and a failed query all end in this one message.
  if (!fs::is_regular_file(path, ec)) throw engine::IOException("Could not find file '" + path + "'.");
  std::ifstream in(path, std::ios::binary);
  if (!in) FailIO("Could not open file", path, errno);
  std::vector<std::uint8_t> bytes;
  auto size = fs::file_size(path, ec);
  // Checked before reading, so an oversized file is refused without being pulled into memory.
  if (!ec && size > Nrbf::MAX_STREAM_BYTES)
    throw Nrbf::FormatException(path, 0, fmt::format("the file has {} bytes; save streams have at most {}", size, Nrbf::MAX_STREAM_BYTES));
  if (!ec) bytes.reserve(static_cast<std::size_t>(size));
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) FailIO("Could not read file", path, errno);
  return bytes;
}
}  // namespace

// Core ----------------------------------------------------------------------------------

void SaveSystemCore::Serialize(SerializationType type, std::vector<std::uint8_t>& stream, const Value& obj) {
  if (type != SerializationType::Binary) throw engine::ArgumentException("Invalid serialization type");
  SharedSerializer().Serialize(obj, stream);
}

Value SaveSystemCore::Deserialize(SerializationType type, std::span<const std::uint8_t> stream, std::string_view source,
                                  const ClassInfo* expected) {
  if (type != SerializationType::Binary) throw engine::ArgumentException("Invalid serialization type");
  return SharedSerializer().Deserialize(stream, source, expected);
}

void SaveSystemCore::SetSerializationBinder(std::shared_ptr<const TypeNameBinder> binder) {
  SharedSerializer().SetBinder(std::move(binder));
}

const BinarySerializer& SaveSystemCore::Serializer() { return SharedSerializer(); }

std::string SaveSystemCore::GenerateUniqueName() { return Common::Runtime::GUIDField::NewGUID(); }

// Creates missing parent folders too, and leaves an existing folder as it is.
void SaveSystemCore::CreateFolder(const std::string& path) { fs::create_directories(path); }

bool SaveSystemCore::FolderExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// Copies the files directly inside the folder: nested folders are skipped, and a file already
// present in the target is kept, not overwritten.
void SaveSystemCore::CopyFolderWithFiles(const std::string& from, const std::string& to) {
  for (const auto& entry : fs::directory_iterator(from)) {
    if (!entry.is_regular_file()) continue;
    fs::path target = fs::path(to) / entry.path().filename();
    if (!fs::exists(target)) fs::copy_file(entry.path(), target);
  }
}

void SaveSystemCore::RenameFolder(const std::string& path, const std::string& newPath) { fs::rename(path, newPath); }

void SaveSystemCore::Log(std::string_view message, engine::LogType logType) {
  engine::Log::Write(logType, fmt::format("{0}: {1}", "SaveSystem", message));
}

// SaveSystem ------------------------------------------------------------------------------

SaveSystem::SaveSystem() = default;

SaveSystem::~SaveSystem() {
  // Init gave the auto-saver a pointer to this object, so the handler has to go while the object
  // still exists.
  if (auto* saver = _autoSaver.Get()) saver->onBeforeAutoSave.Remove<&SaveSystem::SaveAll>(this);
  // Another system's Init may have replaced the container since, and that one must stay.
  if (g_container && g_container->SaveSystem() == this) g_container.reset();
}

StaticContainer* SaveSystem::Container() { return g_container.get(); }

void SaveSystem::OnFieldsLoaded(const nlohmann::json*, engine::LoadContext& ctx) {
  engine::PathScope inFields(ctx, "fields");
  // With an empty list no index passes GetSubFolderPath, so no file path could be built.
  if (_subFolders.empty()) {
    engine::PathScope at(ctx, "_subFolders");
    ctx.Fail("a save system needs at least one sub-folder: its files are written there");
  }
  const auto& interval = _autosavingSettings.autosaveInterval;
  // Written as a negated comparison so that NaN is refused as well; a plain test for 0 or less
  // would let it through.
  if (interval.enabled && !(interval.value > 0)) {
    engine::PathScope inSettings(ctx, "_autosavingSettings");
    engine::PathScope at(ctx, "autosaveInterval");
    ctx.Fail(fmt::format("the autosave interval must be more than 0 seconds (it is {}); disable it for no periodic save", interval.value));
  }
}

void SaveSystem::Init() {
  // Ids from an earlier Init would otherwise be reported as duplicates when the saveables register
  // again.
  _allSaves.Clear();
  g_container = std::make_unique<StaticContainer>();
  g_container->SetName(StaticContainer::ID_VALUE);
  g_container->Register(*this);
  // Has to precede LoadAll, which reads through the shared serializer. With no binder assigned,
  // the one already set stays.
  if (SerializationBinderObject* binder = _serializationBinder.Get()) Core::SetSerializationBinder(binder->Binder());
  for (auto& save : _saves)
    if (SaveableBase* s = save.Get()) s->Register(*this);
  // Loading comes before the hooks below, so no auto-save or trigger can write over files that
  // have not been read yet.
  LoadAll();
  engine::GameObject* obj = engine::GameObject::Create("autosaver");
  Runtime::AutoSaver* saver = obj->AddComponent<Runtime::AutoSaver>();
  saver->Initialize(_autosavingSettings);
  saver->onBeforeAutoSave.Add<&SaveSystem::SaveAll>(this);
  _autoSaver = engine::Ref<Runtime::AutoSaver>(saver);
  for (auto& trigger : _saveTriggers) trigger.Invoked().Add<&SaveSystem::SaveAll>(this);
}

// Detaches the triggers only; the auto-saver's handler is removed by the destructor.
void SaveSystem::Destory() {
  for (auto& trigger : _saveTriggers)
    if (trigger.HasReference()) trigger.Invoked().Remove<&SaveSystem::SaveAll>(this);
}

std::vector<SaveableBase*> SaveSystem::GetTopLevelSaves() const {
  std::vector<SaveableBase*> out;
  // The container goes first, so it is loaded and saved ahead of the listed saveables.
  if (g_container) out.push_back(g_container.get());
  for (auto& save : _saves)
    if (SaveableBase* s = save.Get()) out.push_back(s);
  return out;
}

void SaveSystem::LogBuffer(engine::LogType type) {
  if (_logEvents) Core::Log(_stringBuilder, type);
}

// Returns false when the saveable ends up with defaults, whether Load itself said so or an
// exception led here.
bool SaveSystem::LoadOrStartOver(SaveableBase& saveable) {
  try {
    return saveable.Load();
  } catch (const std::exception& e) {
    std::string id = saveable.ID();
    std::string path = FilePath(id);
    // Moved before play goes on, because the next save writes to this same path and would replace
    // the only copy of the unreadable file.
    std::string kept = SetAside(path);
    Core::Log(fmt::format("{0} could not be loaded: {1}; {2}, and {0} starts from its defaults", id, e.what(),
                          kept.empty() ? "the file could not be moved aside" : "the file is kept as " + kept),
              engine::LogType::Error);
    saveable.LoadDefault();
    saveable.SetLoadState(false);
    return false;
  }
}

std::string SaveSystem::SetAside(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return {};
  std::string target = path + ".damaged";
  // Finds the first free name, so earlier damaged copies survive: with "a.sav.damaged" and
  // "a.sav.damaged-2" present, the file becomes "a.sav.damaged-3".
  for (int n = 2; fs::exists(target, ec); ++n) target = path + ".damaged-" + std::to_string(n);
  fs::rename(path, target, ec);
  // An empty result tells the caller that nothing was moved, either for want of a file or because
  // the rename failed.
  return ec ? std::string() : target;
}

void SaveSystem::LoadAll() {
  if (!_enabled) return;
  _stringBuilder = "Next Saves is loaded: \n";
  for (SaveableBase* s : GetTopLevelSaves()) {
    bool loaded = LoadOrStartOver(*s);
    _stringBuilder += s->ID();
    if (!loaded) _stringBuilder += " WITH DEFAULT VALUE";
    _stringBuilder += '\n';
  }
  LogBuffer();
}

void SaveSystem::SaveAll() {
  if (!_enabled) return;
  // Runs before any saveable is written, so listeners can still update data that belongs in this
  // save.
  onBeforeSave.Invoke();
  _stringBuilder = "Next Saves is saved: \n";
  for (SaveableBase* s : GetTopLevelSaves()) {
    _stringBuilder += s->ID();
    try {
      s->Save();
    } catch (const std::exception& e) {
      // The failure is logged whatever _logEvents says, and the loop goes on with the next
      // saveable.
      Core::Log(fmt::format("{0} could not be saved: {1}", s->ID(), e.what()), engine::LogType::Error);
      _stringBuilder += " NOT SAVED";
    }
    _stringBuilder += '\n';
  }
  LogBuffer();
}

// Unlike LoadAll, this lets exceptions reach the caller and does not set the file aside.
void SaveSystem::Load(SaveableBase& saveable) {
  if (!_enabled) return;
  _stringBuilder = saveable.ID() + " Loaded";
  if (!saveable.Load()) _stringBuilder += " WITH DEFAULT VALUE\n";
  LogBuffer();
}

void SaveSystem::Save(SaveableBase& saveable) {
  if (!_enabled) return;
  _stringBuilder = saveable.ID() + " Saved\n";
  // If this throws, the "Saved" line prepared above is never logged.
  saveable.Save();
  LogBuffer();
}

// The first holder keeps an id. File names are built from ids, so two top-level saveables with the
// same one would share a file.
bool SaveSystem::AddSavedItem(SaveableBase& entry) {
  std::string id = entry.ID();
  if (_allSaves.ContainsKey(id)) {
    Core::Log(fmt::format("The saveID {0} of {1} are already exists, it must be unique!", id, entry.Name()),
              engine::LogType::Error);
    return false;
  }
  _allSaves.Add(id, &entry);
  return true;
}

void SaveSystem::SaveFile(const Value& obj, const std::string& key) {
  if (!_enabled) return;
  // An unlisted key only earns a message; its file is still written.
  if (!ContainsSave(key))
    Core::Log("Save with key " + key + " is saved explicitly, and not contained in SaveSystem Saves list",
              engine::LogType::Message);
  _buffer.clear();
  // Serializing comes before the disk is touched, so a value that cannot be serialized leaves the
  // old file whole.
  Core::Serialize(_directorySettings.serializationType, _buffer, obj);
  Core::CreateFolder(CurrentSavePath());
  WriteFileReplacing(FilePath(key), _buffer);
}

Value SaveSystem::LoadFile(const std::string& key, const ClassInfo* expected) {
  if (!_enabled) return Value();
  std::string path = FilePath(key);
  std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  // The path is passed as the source, so stream errors can name the file.
  return Core::Deserialize(_directorySettings.serializationType, bytes, path, expected);
}

bool SaveSystem::SaveExists(const std::string& key) const {
  std::error_code ec;
  return fs::is_regular_file(FilePath(key), ec);
}

// Both calls remove files only: the sub-folder list and the data in memory stay as they are.
void SaveSystem::DeleteCurrentSave() { DeleteSavesAt(CurrentSavePath()); }
void SaveSystem::DeleteAllSaves() { DeleteSavesAt(RootSavePath()); }

void SaveSystem::DeleteSavesAt(const std::string& path) {
  if (!Core::FolderExists(path)) return;
  if (_logEvents) {
    _stringBuilder = "Next save files was deleted:\n";
    // The names are collected first because nothing is left to list after the removal.
    for (const auto& entry : fs::recursive_directory_iterator(path))
      if (entry.is_regular_file()) _stringBuilder += entry.path().generic_string() + "\n";
    LogBuffer();
  }
  fs::remove_all(path);
}

void SaveSystem::AddSubFolder(const std::string& name) { _subFolders.emplace_back(name); }
void SaveSystem::AddSubFolder() { AddSubFolder(Core::GenerateUniqueName()); }

void SaveSystem::DeleteSubFolder(int id) {
  // Looked up first, so a bad index throws before anything is deleted.
  std::string path = GetSubFolderPath(id);
  if (_subFolders.size() == 1) throw engine::InvalidOperationException("The last sub-folder cannot be deleted.");
  DeleteSavesAt(path);
  _subFolders.erase(_subFolders.begin() + id);
  // Brings the index back into the shorter list and reloads. With three folders and the last one
  // current, deleting index 2 leaves 0 and 1, so 1 becomes current.
  ChangeSubFolder(_currentSubFolderId);
}

void SaveSystem::ChangeSubFolder(int id) {
  // Out-of-range indexes are pulled in, not refused: with three folders, -1 gives 0 and 7 gives 2.
  // Nothing is saved before the reload, so a caller who wants to keep unsaved changes must save
  // first.
  _currentSubFolderId = engine::Mathf::Clamp(id, 0, static_cast<int>(_subFolders.size()) - 1);
  LoadAll();
}

bool SaveSystem::CopySubFolder(int id) {
  std::string name = Core::GenerateUniqueName();
  // Resolved before the list grows, so a bad index throws without leaving a new entry behind.
  std::string from = GetSubFolderPath(id);
  AddSubFolder(name);
  // A source never written to disk has nothing to copy; the new entry stays in the list all the
  // same.
  if (!Core::FolderExists(from)) return false;
  std::string to = GetSubFolderPath(name);
  Core::CreateFolder(to);
  Core::CopyFolderWithFiles(from, to);
  return true;
}

std::string SaveSystem::GetSubFolderPath(int subFolderId) const {
  if (subFolderId < 0 || subFolderId >= static_cast<int>(_subFolders.size()))
    throw engine::ArgumentOutOfRangeException(
        fmt::format("Sub-folder index {0} is out of range (there are {1} sub-folders).", subFolderId, _subFolders.size()));
  return GetSubFolderPath(_subFolders[static_cast<std::size_t>(subFolderId)].Name());
}

std::string SaveSystem::GetSubFolderPath(const std::string& subFolderName) const {
  return _directorySettings.GetSubFolderPath(subFolderName);
}

std::string SaveSystem::RootSavePath() const { return _directorySettings.path.ToString(); }
std::string SaveSystem::CurrentSavePath() const { return GetSubFolderPath(_currentSubFolderId); }

std::string SaveSystem::FilePath(const std::string& key) const {
  // Plain joining with no separator added, so the sub-folder path must end with one; otherwise the
  // file would land beside the folder under a merged name.
  return CurrentSavePath() + key + _directorySettings.extension;
}

}  // namespace corvane::Saving::Runtime
