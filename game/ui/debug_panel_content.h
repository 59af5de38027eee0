// The game's content of the debug panel: a "Currencies" group that adds money, and a "Debug"
// group with the frame-rate counter and customers' debug taking toggles and the time scale
// buttons. Both groups start collapsed.
#pragma once

#include <cstdint>

#include "debug/content_provider.h"
#include "engine/fields.h"
#include "mvvm/handles/property.h"

namespace Game::Scripts::Runtime {

class DebugPanelContent : public corvane::Core::Runtime::Debugging::ContentProvider {
 public:
  static constexpr std::int32_t MONEY_STEP = 1000;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_money", &DebugPanelContent::_money);
  }

  void PopulateContent(corvane::Core::Runtime::Debugging::DebugPanel& panel) override;
  corvane::MVVM::Runtime::Property<std::int32_t>& Money() { return _money; }

 private:
  void AddMoney();

  corvane::MVVM::Runtime::Property<std::int32_t> _money;
};

}  // namespace Game::Scripts::Runtime
