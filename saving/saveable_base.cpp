#include "saving/saveable_base.h"

#include "saving/save_system.h"

namespace corvane::Saving::Runtime {

bool SaveableBase::Register(Runtime::SaveSystem& saveSystem) {
  _saveSystem = &saveSystem;
  return saveSystem.AddSavedItem(*this);
}

}  // namespace corvane::Saving::Runtime
