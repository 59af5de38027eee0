/*
 * Checks a saveable's authored ID as its fields load, and links the saveable to the save system
 * that keeps its file.
 */
#include "saving/saveable_base.h"

#include "engine/fields_json.h"
#include "saving/save_system.h"

namespace corvane::Saving::Runtime {

void SaveableBase::OnFieldsLoaded(const nlohmann::json* fields, engine::LoadContext& ctx) {
  engine::PathScope inFields(ctx, "fields");
  engine::PathScope inId(ctx, "_saveID");
  if (_saveID.idType == SaveID::IDType::GUID) {
    const nlohmann::json* id = fields && fields->is_object() && fields->contains("_saveID") ? &(*fields)["_saveID"] : nullptr;
    // A non-empty ID() does not prove that the GUID was authored, so the raw JSON must hold the
    // key as well.
    if (!id || !id->is_object() || !id->contains("_GUID") || ID().empty())
      ctx.Fail("a saveable of ID type GUID needs an authored \"_GUID\": a generated one changes at every start, and the saved file would never be found again");
  } else if (ID().empty()) {
    ctx.Fail("a saveable needs a save ID (\"_saveID\"): it names the saveable's file");
  }
}

bool SaveableBase::Register(Runtime::SaveSystem& saveSystem) {
  // Saveable's Load and Save throw while this pointer is null.
  _saveSystem = &saveSystem;
  return saveSystem.AddSavedItem(*this);
}

}  // namespace corvane::Saving::Runtime
