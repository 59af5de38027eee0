/*
 * Turns the safe area's rectangle into anchor fractions, when the component awakes and whenever
 * Fit is called.
 */
#include "components/safe_area_fitter.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/type_registration.h"

namespace corvane::Components::Runtime {

void SafeAreaFitter::Fit() {
  if (!m_target) m_target = GetComponent<engine::ui::RectTransform>();
  if (!m_target) return;
  float w = static_cast<float>(engine::PlatformInput::ScreenWidth());
  float h = static_cast<float>(engine::PlatformInput::ScreenHeight());
  if (w <= 0 || h <= 0) return;
  engine::Rect safe = engine::PlatformInput::SafeArea();
  // On a 1000 x 2000 screen, a safe area starting at y = 100 and 1800 high gives vertical anchors
  // 0.05 and 0.95.
  m_target->SetAnchorMin({safe.x / w, safe.y / h});
  m_target->SetAnchorMax({(safe.x + safe.width) / w, (safe.y + safe.height) / h});
}

ENGINE_REGISTER_TYPE(SafeAreaFitter, "SafeAreaFitter");

}  // namespace corvane::Components::Runtime
