#include "mvvm/handles/data_model_member_reference.h"

namespace corvane::MVVM::Runtime {

void ThrowEmptyHandle() {
  throw engine::NullReferenceException("Object reference not set to an instance of an object.");
}

}  // namespace corvane::MVVM::Runtime
