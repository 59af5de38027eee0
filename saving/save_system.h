// The save system: a subsystem asset that stores every registered saveable as one file
// (a binary object stream) in the current sub-folder of the saves root, loads them all at
// start-up, saves them all on the autosaver, and offers single, file and sub-folder
// operations. Operations do nothing while the system is disabled.
//
// Decisions: a file is written to a temporary file in the same folder, synced, renamed over
// the old one and the folder synced, so neither a crash nor a power loss during a save loses
// the previous file; the stream is built in memory first, so a serializer error touches no
// file. One damaged file costs nothing else: a saveable whose file fails to load is logged
// (the file and the reason), its file is kept aside as "<file>.damaged" (or ".damaged-2", ...)
// and it starts from its defaults, while the other saveables load as usual and saving goes
// on; a saveable that fails to save is logged and the others are still saved. Summaries go to
// the log through Core::Log ("SaveSystem: " + text), one line per entry as the text buffer
// builds them (each line ends in a line break).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/startup/sub_system.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ordered_map.h"
#include "mvvm/handles/event.h"
#include "saving/auto_saver.h"
#include "saving/autosaving_settings.h"
#include "saving/binary_serializer.h"
#include "saving/directory_settings.h"
#include "saving/saveable_base.h"
#include "saving/serialization_binder_object.h"

namespace corvane::Saving::Runtime {

class StaticContainer;

// SaveSystem::SubFolder.
class SaveSystemSubFolder {
 public:
  SaveSystemSubFolder() = default;
  explicit SaveSystemSubFolder(std::string name) : _name(name), _oldName(std::move(name)) {}
  const std::string& Name() const { return _name; }
  const std::string& OldName() const { return _oldName; }
  std::string ToString() const { return _name; }
  operator std::string() const { return _name; }

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_name", &SaveSystemSubFolder::_name).Add("_oldName", &SaveSystemSubFolder::_oldName);
  }

 private:
  std::string _name;
  std::string _oldName;
};

// SaveSystem::Core: the one serializer shared by all save systems, and file helpers.
class SaveSystemCore {
 public:
  static void Serialize(SerializationType type, std::vector<std::uint8_t>& stream, const Value& obj);
  static Value Deserialize(SerializationType type, std::span<const std::uint8_t> stream, std::string_view source,
                           const ClassInfo* expected = nullptr);
  static void SetSerializationBinder(std::shared_ptr<const TypeNameBinder> binder);
  static const BinarySerializer& Serializer();
  static std::string GenerateUniqueName();
  static void CreateFolder(const std::string& path);
  static bool FolderExists(const std::string& path);
  // Copies the files at the top of from into to, never overwriting.
  static void CopyFolderWithFiles(const std::string& from, const std::string& to);
  static void RenameFolder(const std::string& path, const std::string& newPath);
  static void Log(std::string_view message, engine::LogType logType);
};

class SaveSystem : public Common::Runtime::SubSystem {
 public:
  using Path = SaveSystemPath;
  using SubFolder = SaveSystemSubFolder;
  using Core = SaveSystemCore;

  static constexpr const char* DEFAULT_SUB_FOLDER_NAME = "save";
  static constexpr const char* SAVE_FOLDER = SaveSystemPath::SAVE_FOLDER;

  SaveSystem();
  ~SaveSystem() override;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_enabled", &SaveSystem::_enabled)
        .Add("_logEvents", &SaveSystem::_logEvents)
        .Add("_directorySettings", &SaveSystem::_directorySettings)
        .Add("_subFolders", &SaveSystem::_subFolders)
        .Add("_currentSubFolderId", &SaveSystem::_currentSubFolderId)
        .Add("_autosavingSettings", &SaveSystem::_autosavingSettings)
        .Add("_saveTriggers", &SaveSystem::_saveTriggers)
        .Add("_saves", &SaveSystem::_saves)
        .Add("_serializationBinder", &SaveSystem::_serializationBinder);
  }

  // Refuses authored settings that would lose progress: no sub-folder, an autosave interval
  // of 0 seconds or less (a save at every frame).
  void OnFieldsLoaded(const nlohmann::json* fields, engine::LoadContext& ctx) override;

  // Life cycle.
  void Init() override;
  void Destory() override;

  // Bulk.
  void LoadAll();
  void SaveAll();
  std::vector<SaveableBase*> GetTopLevelSaves() const;

  // Single saveables.
  void Load(SaveableBase& saveable);
  void Save(SaveableBase& saveable);
  bool AddSavedItem(SaveableBase& entry);
  template <class T>
  bool GetSavedItem(const std::string& key, T*& save) const {
    SaveableBase* const* found = _allSaves.TryGet(key);
    save = found ? dynamic_cast<T*>(*found) : nullptr;
    return found != nullptr;
  }
  bool ContainsSave(const std::string& key) const { return _allSaves.ContainsKey(key); }

  // Files.
  void SaveFile(const Value& obj, const std::string& key);
  // The stored object; a root of another class than expected (when given) is an invalid cast.
  Value LoadFile(const std::string& key, const ClassInfo* expected = nullptr);
  bool SaveExists(const std::string& key) const;
  void DeleteCurrentSave();
  void DeleteAllSaves();
  void DeleteSavesAt(const std::string& path);

  // Sub-folders.
  void AddSubFolder(const std::string& name);
  void AddSubFolder();
  void DeleteSubFolder(int id);
  void ChangeSubFolder(int id);
  bool CopySubFolder(int id);
  std::string GetSubFolderPath(int subFolderId) const;
  std::string GetSubFolderPath(const std::string& subFolderName) const;
  int CurrentSubFolderId() const { return _currentSubFolderId; }
  std::string RootSavePath() const;
  std::string CurrentSavePath() const;
  std::string FilePath(const std::string& key) const;

  // Authored settings, for code that builds a save system.
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }
  void SetLogEvents(bool logEvents) { _logEvents = logEvents; }
  DirectorySettings& GetDirectorySettings() { return _directorySettings; }
  AutosavingSettings& GetAutosavingSettings() { return _autosavingSettings; }
  std::vector<SubFolder>& SubFolders() { return _subFolders; }
  std::vector<engine::Ref<SaveableBase>>& Saves() { return _saves; }
  std::vector<MVVM::Runtime::Event<>>& SaveTriggers() { return _saveTriggers; }
  void SetSerializationBinder(SerializationBinderObject* binder) { _serializationBinder = engine::Ref<SerializationBinderObject>(binder); }

  Runtime::AutoSaver* AutoSaver() const { return _autoSaver.Get(); }
  static StaticContainer* Container();
  static engine::Event<> onBeforeSave;

 private:
  void LogBuffer(engine::LogType type = engine::LogType::Message);
  // Load() of one saveable; a failure is logged, the file kept aside and the defaults loaded.
  bool LoadOrStartOver(SaveableBase& saveable);
  // Renames a damaged file out of the way; the new name, or "" when it could not be moved.
  std::string SetAside(const std::string& path);

  bool _enabled = true;
  bool _logEvents = true;
  DirectorySettings _directorySettings;
  std::vector<SubFolder> _subFolders{SubFolder(DEFAULT_SUB_FOLDER_NAME)};
  int _currentSubFolderId = 0;
  AutosavingSettings _autosavingSettings;
  std::vector<MVVM::Runtime::Event<>> _saveTriggers;
  std::vector<engine::Ref<SaveableBase>> _saves;
  engine::Ref<SerializationBinderObject> _serializationBinder;
  std::string _stringBuilder;
  engine::OrderedMap<std::string, SaveableBase*> _allSaves;
  engine::Ref<Runtime::AutoSaver> _autoSaver;
  std::vector<std::uint8_t> _buffer;  // the stream of the file being written, reused
};

}  // namespace corvane::Saving::Runtime
