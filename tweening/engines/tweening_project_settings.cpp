/*
 * Supplies the tween engine capacities from the loaded asset or a fallback object; the lookup
 * itself checks no ranges, which is left to a separate Validate call.
 */
#include "tweening/engines/tweening_project_settings.h"

#include <fmt/format.h>

#include "engine/exceptions.h"
#include "engine/type_registration.h"

namespace corvane::Tweening::Runtime {

ENGINE_REGISTER_TYPE(TweeningProjectSettings, "TweeningProjectSettings");

const TweeningProjectSettings& TweeningProjectSettings::GetOrDefault() {
  // Built on the first call and kept until exit, so the returned reference stays valid.
  static const TweeningProjectSettings defaults;
  const TweeningProjectSettings* s = Get();
  return s ? *s : defaults;
}

void TweeningProjectSettings::Validate() const {
  auto check = [this](const char* field, std::int32_t value, std::int32_t minimum) {
    if (value < minimum)
      throw engine::ContentException(
          fmt::format("TweeningProjectSettings \"{0}\": {1} is {2}; it must be at least {3}.", Id(), field, value, minimum));
  };
  check("_updateCapacity", _updateCapacity, 0);
  check("_fixedCapacity", _fixedCapacity, 0);
  check("_lateCapacity", _lateCapacity, 0);
  check("_segmentedCapacity", _segmentedCapacity, 0);
  // Unlike the capacities above, 0 throws here and 1 is the smallest accepted value.
  check("_segmentSize", _segmentSize, 1);
}

}  // namespace corvane::Tweening::Runtime
