// Key-value saves: the stored object is an array of (key, value) entries, so values can be
// added or removed between versions without breaking older files. The runtime map keeps the
// insertion order of the entries.
#pragma once

#include <string>

#include "engine/ordered_map.h"
#include "saving/saveable.h"

namespace corvane::Saving::Runtime {

class AdaptableSave;

struct AdaptableSaveEntry {
  AdaptableSaveEntry() = default;
  AdaptableSaveEntry(std::string key_, Value value_) : key(std::move(key_)), value(std::move(value_)) {}

  template <class F>
  static void DeclareSaveFields(F& f) {
    f.Add("key", &AdaptableSaveEntry::key);
    f.Add("value", &AdaptableSaveEntry::value);
  }

  std::string key;
  Value value;
};

class AdaptableSave : public Saveable<Array<AdaptableSaveEntry>> {
 public:
  // Instance members, public and non-public.
  static constexpr int BINDING_FLAGS = 52;

  using Entry = AdaptableSaveEntry;

  class RuntimeData {
   public:
    // Replaces the map with the entries, in order; a repeated key fails and changes nothing.
    void FromSave(const Array<Entry>& saveData);
    Array<Entry> ToSave() const;

    engine::OrderedMap<std::string, Value>& Map() { return _map; }
    const engine::OrderedMap<std::string, Value>& Map() const { return _map; }

   private:
    engine::OrderedMap<std::string, Value> _map;
  };

  void LoadDefault() override = 0;
  Array<Entry> Serialize() override = 0;
  void Deserialize(Array<Entry> saveFileData) override = 0;

  template <class T>
  static bool IsValueDefault(const T& value) {
    if constexpr (std::is_same_v<T, Value>)
      return value.IsNull();
    else
      return value == T{};
  }

 protected:
  RuntimeData _runtimeData;
};

}  // namespace corvane::Saving::Runtime
