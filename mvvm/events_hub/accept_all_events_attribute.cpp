/*
 * Applies the field's event filter, testing that the object is an event member before looking at
 * its exact class.
 */
#include "mvvm/events_hub/accept_all_events_attribute.h"

#include <algorithm>

#include "engine/exceptions.h"
#include "mvvm/data_model_event.h"

namespace corvane::MVVM::Runtime {

bool AcceptAllEventsAttribute::IsValidObject(const engine::Object* obj) const {
  if (engine::IsMissing(obj) || !dynamic_cast<const DataModelEvent<>*>(obj)) return false;
  // Needs the null check above, since typeid dereferences obj. A subclass of a listed class does
  // not count as listed.
  bool listed = std::find(_types.begin(), _types.end(), std::type_index(typeid(*obj))) != _types.end();
  switch (_mode) {
    case Mode::All: return true;
    case Mode::Whitelist: return listed;
    case Mode::Blacklist: return !listed;
  }
  throw engine::ArgumentOutOfRangeException("Specified argument was out of the range of valid values. (Parameter '_mode')");
}

}  // namespace corvane::MVVM::Runtime
