// The global key-value store of simple settings, owned by the save system and saved as the
// first top-level save under the ID "STATIC_CONTAINER".
#pragma once

#include "saving/adaptable_save.h"

namespace corvane::Saving::Runtime {

class StaticContainer : public AdaptableSave {
 public:
  static constexpr const char* ID_VALUE = "STATIC_CONTAINER";

  std::string ID() const override { return ID_VALUE; }
  // Nothing: values set before loading stay when there is no file.
  void LoadDefault() override {}
  Array<Entry> Serialize() override { return _runtimeData.ToSave(); }
  void Deserialize(Array<Entry> saveFileData) override;

  bool HasValue(const std::string& key) const { return _runtimeData.Map().ContainsKey(key); }
  bool DeleteValue(const std::string& key) { return _runtimeData.Map().Remove(key); }

  // The stored value as a T (an invalid-cast error for a value of another type), or
  // defaultValue when the key is absent.
  template <class T>
  T GetValue(const std::string& key, T defaultValue) const {
    const Value* v = _runtimeData.Map().TryGet(key);
    return v ? v->As<T>() : defaultValue;
  }
  template <class T>
  void SetValue(const std::string& key, T value) {
    _runtimeData.Map().Set(key, Value::Of(std::move(value)));
  }

  float GetFloat(const std::string& key, float defaultValue) const { return GetValue<float>(key, defaultValue); }
  void SetFloat(const std::string& key, float value) { SetValue<float>(key, value); }
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const { return GetValue<std::int32_t>(key, defaultValue); }
  void SetInt(const std::string& key, std::int32_t value) { SetValue<std::int32_t>(key, value); }
  bool GetBool(const std::string& key, bool defaultValue) const { return GetValue<bool>(key, defaultValue); }
  void SetBool(const std::string& key, bool value) { SetValue<bool>(key, value); }
  std::string GetString(const std::string& key, std::string defaultValue) const {
    return GetValue<std::string>(key, std::move(defaultValue));
  }
  void SetString(const std::string& key, std::string value) { SetValue<std::string>(key, std::move(value)); }
};

}  // namespace corvane::Saving::Runtime
