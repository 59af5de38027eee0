// A zone that puts the player into another plane while it stands inside (a staircase's
// slanted plane, say): on the contact's start the player's dimension becomes the override, on
// its end the player goes back to its default plane.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "game/common/dimension_data.h"

namespace Game::Scripts::Runtime::Characters {

class DimensionOverrider : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_overridePlayer", &DimensionOverrider::_overridePlayer)
        .Add("_overrideDimension", &DimensionOverrider::_overrideDimension);
  }

  void Setup(bool overridePlayer, const DimensionData& dimension) {
    _overridePlayer = overridePlayer;
    _overrideDimension = dimension;
  }

 protected:
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  bool _overridePlayer = false;
  DimensionData _overrideDimension;
};

}  // namespace Game::Scripts::Runtime::Characters
