// Where the save files live: (root)/(sub-folder)/(save ID)(extension), the root being the
// persistent data folder followed by "/saves/".
#pragma once

#include <string>

#include "engine/fields.h"

namespace corvane::Saving::Runtime {

enum class PathType { PersistentDataPath = 0 };
enum class SerializationType { Binary = 0 };

// SaveSystem::Path: the root folder of the saves.
class SaveSystemPath {
 public:
  static constexpr const char* SAVE_FOLDER = "/saves/";

  SaveSystemPath() = default;
  explicit SaveSystemPath(PathType type) : _type(type) {}
  PathType Type() const { return _type; }
  // The root folder; "Save path not found" for an unknown type.
  std::string ToString() const;
  operator std::string() const { return ToString(); }

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_type", &SaveSystemPath::_type);
  }

 private:
  PathType _type = PathType::PersistentDataPath;
};

struct DirectorySettings {
  SaveSystemPath path;
  std::string extension = ".save";
  SerializationType serializationType = SerializationType::Binary;

  std::string GetSubFolderPath(const std::string& subfolderName) const;
  std::string GetFilePath(const std::string& subFolderName, const std::string& fileName) const;
  // The name with one trailing "/".
  static std::string FormatFolderName(const std::string& folderName);

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("path", &DirectorySettings::path)
        .Add("extension", &DirectorySettings::extension)
        .Add("serializationType", &DirectorySettings::serializationType);
  }
};

}  // namespace corvane::Saving::Runtime
