// A package gathers several saveables into one file: an entry per sub-save (its ID and its
// stored object), in list order. Sub-saves are registered through the package and loaded
// and saved only with it.
#pragma once

#include <vector>

#include "engine/object.h"
#include "saving/adaptable_save.h"

namespace corvane::Saving::Runtime {

class SavePackage : public AdaptableSave {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    AdaptableSave::DeclareFields(f);
    f.Add("_subSaves", &SavePackage::_subSaves);
  }

  const std::vector<engine::Ref<SaveableBase>>& SubSaves() const { return _subSaves; }
  void AddSubSave(SaveableBase* save) { _subSaves.emplace_back(save); }

  bool Register(Runtime::SaveSystem& saveSystem) override;
  void SetLoadState(bool state) override;
  void LoadDefault() override;
  Array<Entry> Serialize() override;
  void Deserialize(Array<Entry> saveFileData) override;

 private:
  std::vector<engine::Ref<SaveableBase>> _subSaves;
};

}  // namespace corvane::Saving::Runtime
