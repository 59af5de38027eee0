// A saveable whose stored object is a T: Serialize gives _file by default, Deserialize
// stores what was read. Load falls back to LoadDefault when the save system has no file; a
// stored object of another class fails as an invalid cast, and every error names the file.
#pragma once

#include "saving/binder/codec.h"
#include "saving/load_failure.h"
#include "saving/save_system.h"
#include "saving/saveable_base.h"

namespace corvane::Saving::Runtime {

template <class T>
class Saveable : public SaveableBase {
 public:
  virtual T Serialize() { return _file; }
  virtual void Deserialize(T saveFileData) { _file = std::move(saveFileData); }

  bool Load() override {
    Runtime::SaveSystem& system = Owner();
    if (!system.SaveExists(ID())) {
      LoadDefault();
      SetLoadState(false);
      return SuccessfulyLoaded();
    }
    Value stored = system.LoadFile(ID(), &ClassOf<T>());
    try {
      Deserialize(std::move(stored.Expect<T>()));
    } catch (const engine::Exception&) {
      RethrowNamingFile(system.FilePath(ID()));
    }
    SetLoadState(true);
    return SuccessfulyLoaded();
  }
  void Save() override { Owner().SaveFile(Value::Of(Serialize()), ID()); }
  void DeserializeWithoutType(const Value& file) override { Deserialize(file.As<T>()); }
  Value SerializeWithoutType() override { return Value::Of(Serialize()); }

 protected:
  const T& File() const { return _file; }
  T& File() { return _file; }
  void SetFile(T file) { _file = std::move(file); }

  T _file{};

 private:
  Runtime::SaveSystem& Owner() const {
    if (!_saveSystem) throw engine::InvalidOperationException("The saveable " + ID() + " is not registered with a save system.");
    return *_saveSystem;
  }
};

}  // namespace corvane::Saving::Runtime
