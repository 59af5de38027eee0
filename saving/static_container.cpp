/*
 * Fills the live settings map from the loaded entries before moving them into _file.
 */
#include "saving/static_container.h"

namespace corvane::Saving::Runtime {

void StaticContainer::Deserialize(Array<Entry> saveFileData) {
  _runtimeData.FromSave(saveFileData);
  _file = std::move(saveFileData);
}

}  // namespace corvane::Saving::Runtime
