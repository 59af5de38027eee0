#include "saving/adaptable_save.h"

#include <utility>

#include "saving/saving_library.h"

namespace corvane::Saving::Runtime {

SAVING_REGISTER_STRUCT(AdaptableSaveEntry, "corvane.Saving.Runtime.AdaptableSave+Entry", SAVING_LIBRARY);

void AdaptableSave::RuntimeData::FromSave(const Array<Entry>& saveData) {
  // Built aside, so a repeated key (a damaged file) leaves the current map as it was.
  engine::OrderedMap<std::string, Value> map;
  for (const Entry& e : saveData) map.Add(e.key, e.value);
  _map = std::move(map);
}

Array<AdaptableSave::Entry> AdaptableSave::RuntimeData::ToSave() const {
  Array<Entry> out;
  out.reserve(_map.Count());
  for (auto [key, value] : _map) out.emplace_back(key, value);
  return out;
}

}  // namespace corvane::Saving::Runtime
