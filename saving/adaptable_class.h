// The base of stored records. Before the serializer fills a record read from a file it gives
// the record's fields their adapted values, so a record written by an older version (without
// some fields) reads back with those fields at sensible values. A field's adapted value, or
// the member that provides it, is declared with the stored fields:
//
//   f.Add("level", &UpgradeSave::level).AdaptedValue(1);
//   f.AdaptedValueProvider("capacity", &UpgradeSave::DefaultCapacity);
#pragma once

namespace corvane::Saving::Runtime {

class AdaptableClass {
 public:
  virtual ~AdaptableClass() = default;
  // Gives every field with an adapted value (or provider) that value.
  void SetDefaultValue();
};

}  // namespace corvane::Saving::Runtime
