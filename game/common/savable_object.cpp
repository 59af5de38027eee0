/*
 * Gives a GUID field a new identity by resetting it before validating it again.
 */
#include "game/common/savable_object.h"

namespace Game::Scripts::Runtime::Saving {

void GuidFixHelper::FixGuid(engine::Object*, corvane::Common::Runtime::GUIDField& guidField) {
  guidField = corvane::Common::Runtime::GUIDField();
  guidField.Validate();
}

}  // namespace Game::Scripts::Runtime::Saving
