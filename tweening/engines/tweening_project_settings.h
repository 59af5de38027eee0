// The "Tweening" settings page: the capacities of the tween engines. Without a settings asset
// the engines use the defaults of a new asset.
#pragma once

#include <cstdint>

#include "core/startup/project_settings_asset.h"
#include "engine/fields.h"

namespace corvane::Tweening::Runtime {

class TweeningProjectSettings
    : public corvane::ProjectSettings::Runtime::ProjectSettingsAsset<TweeningProjectSettings> {
 public:
  static constexpr corvane::ProjectSettings::Runtime::ProjectSettingsAttribute PROJECT_SETTINGS{"Tweening"};

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_updateCapacity", &TweeningProjectSettings::_updateCapacity);
    f.Add("_fixedCapacity", &TweeningProjectSettings::_fixedCapacity);
    f.Add("_lateCapacity", &TweeningProjectSettings::_lateCapacity);
    f.Add("_segmentedCapacity", &TweeningProjectSettings::_segmentedCapacity);
    f.Add("_segmentSize", &TweeningProjectSettings::_segmentSize);
  }

  // Slots of the per-frame, physics-step and after-update engines.
  std::int32_t UpdateCapacity() const { return _updateCapacity; }
  std::int32_t FixedCapacity() const { return _fixedCapacity; }
  std::int32_t LateCapacity() const { return _lateCapacity; }
  // Most segments of the segmented engine, and tweens per segment.
  std::int32_t SegmentedCapacity() const { return _segmentedCapacity; }
  std::int32_t SegmentSize() const { return _segmentSize; }

  // The settings asset, or the defaults when none is loaded.
  static const TweeningProjectSettings& GetOrDefault();
  // Throws a content error naming the first capacity that cannot work (negative, or a
  // segment size below 1).
  void Validate() const;

 private:
  std::int32_t _updateCapacity = 500;
  std::int32_t _fixedCapacity = 500;
  std::int32_t _lateCapacity = 200;
  std::int32_t _segmentedCapacity = 100;
  std::int32_t _segmentSize = 50;
};

}  // namespace corvane::Tweening::Runtime
