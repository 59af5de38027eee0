// The vertical plane a character moves in: horizontal input is projected onto it.
#pragma once

#include "engine/fields.h"
#include "engine/math.h"

namespace Game::Scripts::Runtime {

struct DimensionData {
  engine::Vector3 Point{0, 0, 0};
  // Not necessarily of unit length.
  engine::Vector3 Normal{0, 0, 1};
  // The plane's reference point takes the projected position's own height.
  bool IgnoreY = true;

  // The orthogonal projection of position onto the plane; position itself for a zero normal.
  engine::Vector3 GetProjectedPosition(const engine::Vector3& position) const;
  // The unit direction from position toward the projection of position + direction; zero when
  // that is at most 0.00001 long. Steers a character that is off the plane back onto it.
  engine::Vector3 GetProjectedDirection(const engine::Vector3& direction, const engine::Vector3& position) const;

  bool operator==(const DimensionData&) const = default;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("Point", &DimensionData::Point).Add("Normal", &DimensionData::Normal).Add("IgnoreY", &DimensionData::IgnoreY);
  }
};

}  // namespace Game::Scripts::Runtime
