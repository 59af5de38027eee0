/*
 * Picks the content folder and builds the lookup tables from it. LoadGameContent first fills the
 * static AssetStore, then walks its data models and save systems, so the tables hold plain
 * pointers to saveables they do not own.
 */
#include "app/shopfloor_save/game_content.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/asset_store.h"
#include "mvvm/data_model.h"
#include "saving/save_package.h"
#include "saving/save_system.h"

namespace shopfloor_save {
namespace fs = std::filesystem;
using corvane::Saving::Runtime::SavePackage;
using corvane::Saving::Runtime::SaveSystem;
using corvane::Saving::Runtime::SaveableBase;

namespace {
fs::path ExecutableFolder() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
}

// Null references are skipped, and emplace keeps the first saveable when an ID repeats.
void AddSaveable(GameContent& content, SaveableBase* save) {
  if (!save) return;
  content.saveables.emplace(save->ID(), save);
}
}  // namespace

// A folder given by option or environment is returned without a look at the disk; an empty
// variable counts as unset.
std::optional<fs::path> FindContentFolder(const std::string& option) {
  if (!option.empty()) return fs::path(option);
  if (const char* env = std::getenv("SHOPFLOOR_CONTENT"); env && *env) return fs::path(env);
  std::error_code ec;
  fs::path dir = ExecutableFolder();
  // Tries at most five folders, the executable's own first: /a/b/tool looks in /a/b, /a and /,
  // where the parent equals the folder itself and the walk stops.
  for (int up = 0; up < 5 && !dir.empty(); ++up, dir = dir.parent_path()) {
    if (fs::is_directory(dir / "content" / "saving", ec)) return dir / "content";
    if (dir == dir.parent_path()) break;
  }
  return std::nullopt;
}

GameContent LoadGameContent(const fs::path& folder) {
  GameContent content;
  content.folder = folder;
  engine::AssetStore::LoadFolder(folder);
  for (auto* model : engine::AssetStore::All<corvane::MVVM::Runtime::DataModel>()) {
    content.names.emplace(model->GUID(), model->Name());
    for (const auto& member : model->Members())
      if (auto* m = member.Get()) content.names.emplace(m->GUID(), model->Name() + "." + m->Name());
  }
  for (auto* system : engine::AssetStore::All<SaveSystem>())
    for (auto& save : system->Saves()) AddSaveable(content, save.Get());
  return content;
}

}  // namespace shopfloor_save
