#include "saving/adaptable_save.h"

#include "saving/saving_library.h"

namespace corvane::Saving::Runtime {

SAVING_REGISTER_STRUCT(AdaptableSaveEntry, "corvane.Saving.Runtime.AdaptableSave+Entry", SAVING_LIBRARY);

void AdaptableSave::RuntimeData::FromSave(const Array<Entry>& saveData) {
  _map.Clear();
  for (const Entry& e : saveData) _map.Add(e.key, e.value);
}

Array<AdaptableSave::Entry> AdaptableSave::RuntimeData::ToSave() const {
  Array<Entry> out;
  out.reserve(_map.Count());
  for (auto [key, value] : _map) out.emplace_back(key, value);
  return out;
}

}  // namespace corvane::Saving::Runtime
