/*
 * Fills the debug panel with controls that act on the running game: money, debug toggles and the
 * time scale. Group objects shape the layout through their lifetimes, so the braces in
 * PopulateContent decide what is nested in what.
 */
#include "game/ui/debug_panel_content.h"

#include "debug/debug_panel.h"
#include "engine/time.h"
#include "engine/type_registration.h"
#include "game/customers/customer_taker.h"
#include "game/ui/widgets/canvas_widgets.h"

namespace Game::Scripts::Runtime {
namespace Debugging = corvane::Core::Runtime::Debugging;
using Debugging::GroupOptions;
using Group = Debugging::ContentProvider::Group;

namespace {
void ShowFrameRateCounter(bool shown) {
  if (UI::FPS_counter* counter = UI::FPS_counter::Instance()) counter->SetActive(shown);
}
}  // namespace

void DebugPanelContent::AddMoney() {
  // Adds to the current value, so 250 becomes 1250; with no property bound, the button does
  // nothing.
  if (_money.HasReference()) _money.SetValue(_money.Value() + MONEY_STEP);
}

void DebugPanelContent::PopulateContent(Debugging::DebugPanel& panel) {
  {
    Group currencies(panel, GroupOptions::Vertical | GroupOptions::Expandable, "Currencies", false);
    Group row(panel, GroupOptions::Horizontal | GroupOptions::Borderless, true);
    panel.AddButton("1k", engine::Action::Bind<&DebugPanelContent::AddMoney>(this));
  }
  // Lives to the end of the method, unlike the groups in the block above, so the time scale group
  // below is nested in it.
  Group debug(panel, GroupOptions::Vertical | GroupOptions::Expandable, "Debug", false);
  {
    Group row(panel, GroupOptions::Horizontal | GroupOptions::Borderless, true);
    panel.AddToggle("FPS counter", false, &ShowFrameRateCounter);
    panel.AddToggle("Customer debug taking", false, &Customers::CustomerTaker::SetDebugTaking);
  }
  Group timeScale(panel, GroupOptions::Horizontal | GroupOptions::Expandable, "Time scale", false);
  // The plus turns the lambda into a plain function pointer. The scale stays as set until another
  // button is pressed or other code changes it.
  panel.AddButton(" 1 ", +[] { engine::Time::SetTimeScale(1); });
  panel.AddButton(" 5 ", +[] { engine::Time::SetTimeScale(5); });
  panel.AddButton("10", +[] { engine::Time::SetTimeScale(10); });
  panel.AddButton("20", +[] { engine::Time::SetTimeScale(20); });
}

ENGINE_REGISTER_TYPE(DebugPanelContent, "DebugPanelContent");

}  // namespace Game::Scripts::Runtime
