/*
 * Runs the defaults registered for an object's dynamic type; a type without any is left alone.
 */
#include "saving/adaptable_class.h"

#include "saving/binder/codec.h"
#include "saving/binder/class_info.h"

namespace corvane::Saving::Runtime {

void AdaptableClass::SetDefaultValue() {
  const ClassInfo* info = SaveTypes::FindType(typeid(*this));
  // Casting to void gives the most derived object's address, which the type-erased defaults
  // expect.
  if (info && info->applyDefaults) info->applyDefaults(dynamic_cast<void*>(this));
}

}  // namespace corvane::Saving::Runtime
